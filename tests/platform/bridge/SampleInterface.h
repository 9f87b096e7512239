#pragma once

// The bridge tests' own native object "Sample", declared as the bridge's generator declares an
// interface: its records and its enumeration with their conversions, and its methods in their
// declared order, each converted by the bridge's wrapper. Its fields and arguments take one of each
// shape the bridge knows: required, absent-or-value, absent-null-or-value, lists, records within
// records, an enumeration; its methods answer nothing, a value, a record or null, and promises.

#include "platform/bridge/HybridMethod.h"
#include "platform/bridge/HybridObject.h"
#include "platform/bridge/JsConverter.h"
#include "platform/bridge/Nullable.h"
#include "platform/bridge/Promise.h"

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace bridge_test {

struct Settings {
    std::string name;
    std::optional<platform::bridge::Nullable<std::string>> note;
    std::optional<bool> loud;
    std::optional<platform::bridge::Nullable<std::vector<std::string>>> tags;
    bool operator==(const Settings&) const = default;
};

struct Item {
    std::string id;
    std::optional<platform::bridge::Nullable<std::string>> label;
    bool operator==(const Item&) const = default;
};

enum class ResultKind : int { found = 0, notFound = 1, cancelled = 2 };

struct Result {
    ResultKind kind;
    std::optional<platform::bridge::Nullable<Item>> item;
    bool operator==(const Result&) const = default;
};

} // namespace bridge_test

namespace platform::bridge {

template <>
struct RecordFields<bridge_test::Settings> {
    using R = bridge_test::Settings;
    static constexpr auto fields = std::make_tuple(RecordField{"name", &R::name}, RecordField{"note", &R::note},
                                                   RecordField{"loud", &R::loud}, RecordField{"tags", &R::tags});
};

template <>
struct RecordFields<bridge_test::Item> {
    using R = bridge_test::Item;
    static constexpr auto fields = std::make_tuple(RecordField{"id", &R::id}, RecordField{"label", &R::label});
};

template <>
struct RecordFields<bridge_test::Result> {
    using R = bridge_test::Result;
    static constexpr auto fields = std::make_tuple(RecordField{"kind", &R::kind}, RecordField{"item", &R::item});
};

template <>
struct EnumStrings<bridge_test::ResultKind> {
    using E = bridge_test::ResultKind;
    static constexpr std::string_view name = "ResultKind";
    static constexpr std::array<std::pair<E, std::string_view>, 3> strings{{
        {E::found, "found"},
        {E::notFound, "notFound"},
        {E::cancelled, "cancelled"},
    }};
};

} // namespace platform::bridge

namespace bridge_test {

class HybridSampleSpec : public platform::bridge::HybridObject {
public:
    static constexpr const char* kName = "Sample";

    HybridSampleSpec() : platform::bridge::HybridObject(kName) {}

    virtual void configure(const Settings& settings) = 0;
    virtual std::shared_ptr<platform::bridge::Promise<void>> ping(std::optional<bool> loud) = 0;
    virtual std::shared_ptr<platform::bridge::Promise<Result>> fetch() = 0;
    virtual std::shared_ptr<platform::bridge::Promise<Item>> lookUp(const std::vector<std::string>& ids) = 0;
    virtual std::shared_ptr<platform::bridge::Promise<void>> drop(const std::string& id) = 0;
    virtual platform::bridge::Nullable<Item> current() = 0;

protected:
    void loadHybridMethods() override {
        platform::bridge::HybridObject::loadHybridMethods();
        using Self = HybridSampleSpec;
        registerHybridMethod("configure", platform::bridge::hybridMethod(*this, &Self::configure, {"settings"}));
        registerHybridMethod("ping", platform::bridge::hybridMethod(*this, &Self::ping, {"loud"}));
        registerHybridMethod("fetch", platform::bridge::hybridMethod(*this, &Self::fetch, {}));
        registerHybridMethod("lookUp", platform::bridge::hybridMethod(*this, &Self::lookUp, {"ids"}));
        registerHybridMethod("drop", platform::bridge::hybridMethod(*this, &Self::drop, {"id"}));
        registerHybridMethod("current", platform::bridge::hybridMethod(*this, &Self::current, {}));
    }
};

} // namespace bridge_test
