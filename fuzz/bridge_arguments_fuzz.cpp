// Any JavaScript values (any kind, any nesting, texts with any bytes) as
//   - the arguments of each method of "RururEvidurOvazoz",
//   - the properties of an update of the view "GoogleSignInButton", parsed as the host parses them,
//   - a property written through the button's object reference,
// are either refused with the bridge's message before the object is reached, or reach it converted
// faithfully. A refusal names the method or property and the value it refuses, and that value is
// there in the input, of the kind it says, and not of a kind it would have taken (or, for an
// enumeration, a text that is none of its values). A faithful conversion, converted back with the
// bridge's toJs, equals the input, a missing property reading as undefined. An update's property
// that is left out or strictly equal to the one before is kept as it was and not changed.
//
// The objects are recording doubles of the generated interfaces: nothing runs on the main thread
// and no sign-in SDK is involved.

#include "RururEvidurOvazoz/generated/GoogleSignInButtonProps.h"
#include "RururEvidurOvazoz/generated/HybridGoogleSignInButtonSpec.h"
#include "RururEvidurOvazoz/generated/HybridRururEvidurOvazozSpec.h"
#include "RururEvidurOvazoz/generated/RururEvidurOvazozConversions.h"
#include "fuzz/FuzzCheck.h"
#include "platform/bridge/JsConverter.h"
#include "platform/bridge/Promise.h"
#include "platform/host/Arguments.h"
#include "platform/host/ComponentRegistry.h"
#include "platform/host/JsError.h"
#include "platform/host/JsValue.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace {

using fuzzing::require;
using platform::bridge::toJs;
using platform::host::JsError;
using platform::host::JsObject;
using platform::host::JsValue;
namespace generated = marbletoft::rurur_evidur_ovazoz::generated;

// The interface, stated here apart from the bindings ----------------------------------------------

struct MethodArguments {
    std::string_view method;
    std::vector<std::string_view> names;
};

/// Each method of "RururEvidurOvazoz" with the names of its arguments, which refusals name.
const std::vector<MethodArguments> kMethods = {
    {"configure", {"params"}},
    {"checkPlayServices", {"showPlayServicesUpdateDialog"}},
    {"signIn", {}},
    {"createAccount", {}},
    {"presentExplicitSignIn", {}},
    {"requestScopes", {"scopes"}},
    {"getCurrentUser", {}},
    {"getTokens", {}},
    {"clearCachedAccessToken", {"accessToken"}},
    {"signOut", {}},
    {"revokeAccess", {"emailOrUniqueId"}},
};

constexpr std::array<std::string_view, 5> kButtonProperties = {"colorScheme", "size", "disabled", "contentAlignment",
                                                               "onPress"};

/// Each enumeration of the button with the property that takes it and its texts.
struct ButtonEnumeration {
    std::string_view name;
    std::string_view property;
    std::vector<std::string_view> texts;
};
const std::vector<ButtonEnumeration> kButtonEnumerations = {
    {"GoogleSignInButtonColorScheme", "colorScheme", {"light", "dark"}},
    {"GoogleSignInButtonNativeSize", "size", {"standard", "wide", "icon"}},
    {"GoogleSignInButtonContentAlignment", "contentAlignment", {"center", "leading", "trailing"}},
};

// Recording doubles -------------------------------------------------------------------------------

/// What a double was reached with: the member and its arguments converted back to JavaScript.
struct Reached {
    std::string member;
    std::vector<JsValue> arguments;
};

class RecordingSignIn : public generated::HybridRururEvidurOvazozSpec {
public:
    template <class T>
    using PromisePtr = std::shared_ptr<platform::bridge::Promise<T>>;

    std::optional<Reached> reached;

    void configure(const generated::OneTapConfigureParams& params) override { note("configure", params); }
    PromisePtr<void> checkPlayServices(std::optional<bool> show) override {
        return pending<void>("checkPlayServices", show);
    }
    PromisePtr<generated::OneTapResponse> signIn() override { return pending<generated::OneTapResponse>("signIn"); }
    PromisePtr<generated::OneTapResponse> createAccount() override {
        return pending<generated::OneTapResponse>("createAccount");
    }
    PromisePtr<generated::OneTapResponse> presentExplicitSignIn() override {
        return pending<generated::OneTapResponse>("presentExplicitSignIn");
    }
    PromisePtr<generated::OneTapAuthorizationResult> requestScopes(const std::vector<std::string>& scopes) override {
        return pending<generated::OneTapAuthorizationResult>("requestScopes", scopes);
    }
    platform::bridge::Nullable<generated::OneTapSuccessData> getCurrentUser() override {
        note("getCurrentUser");
        return nullptr;
    }
    PromisePtr<generated::GetTokensResponse> getTokens() override {
        return pending<generated::GetTokensResponse>("getTokens");
    }
    PromisePtr<void> clearCachedAccessToken(const std::string& accessToken) override {
        return pending<void>("clearCachedAccessToken", accessToken);
    }
    PromisePtr<void> signOut() override { return pending<void>("signOut"); }
    PromisePtr<void> revokeAccess(const std::string& emailOrUniqueId) override {
        return pending<void>("revokeAccess", emailOrUniqueId);
    }

private:
    template <class... Arguments>
    void note(std::string method, const Arguments&... arguments) {
        require(!reached, "the object is reached once per call");
        reached = Reached{std::move(method), {toJs(arguments)...}};
    }
    /// A promise that stays pending, so that nothing is delivered to a JavaScript thread.
    template <class Result, class... Arguments>
    PromisePtr<Result> pending(std::string method, const Arguments&... arguments) {
        note(std::move(method), arguments...);
        return platform::bridge::Promise<Result>::create();
    }
};

class RecordingButton : public generated::HybridGoogleSignInButtonSpec {
public:
    std::optional<Reached> reached;

    generated::GoogleSignInButtonColorScheme getColorScheme() override { return {}; }
    void setColorScheme(generated::GoogleSignInButtonColorScheme value) override { record("colorScheme", toJs(value)); }
    generated::GoogleSignInButtonNativeSize getSize() override { return {}; }
    void setSize(generated::GoogleSignInButtonNativeSize value) override { record("size", toJs(value)); }
    bool getDisabled() override { return false; }
    void setDisabled(bool value) override { record("disabled", toJs(value)); }
    std::optional<generated::GoogleSignInButtonContentAlignment> getContentAlignment() override { return {}; }
    void setContentAlignment(std::optional<generated::GoogleSignInButtonContentAlignment> value) override {
        record("contentAlignment", toJs(value));
    }
    std::function<void()> getOnPress() override {
        return [] {};
    }
    void setOnPress(std::function<void()> value) override {
        // A function converts back to a new function, so only whether one arrived is compared.
        record("onPress", value ? toJs(value) : JsValue::undefined());
    }
    std::shared_ptr<platform::uikit::View> view() override { return nullptr; }

private:
    void record(std::string property, JsValue value) {
        require(!reached, "the object is reached once per write");
        reached = Reached{std::move(property), {std::move(value)}};
    }
};

// Values from the fuzz bytes ----------------------------------------------------------------------

class Opaque : public platform::host::JsNativeObject {
public:
    std::string interfaceName() const override { return "Opaque"; }
};

/// Keys and texts the bindings look for, so that records and enumerations are met often.
constexpr std::array<std::string_view, 24> kKnownTexts = {
    "webClientId", "iosClientId", "offlineAccess", "hostedDomain",     "nonce",   "scopes",    "autoSelectOnSignIn",
    "colorScheme", "size",        "disabled",      "contentAlignment", "onPress", "hybridRef", "f",
    "autoDetect",  "light",       "dark",          "standard",         "wide",    "icon",      "center",
    "leading",     "trailing",    "Dark",
};

constexpr int kMaximumDepth = 8;
constexpr std::size_t kMaximumEntries = 6;

std::string text(FuzzedDataProvider& data) {
    if (data.ConsumeBool()) return std::string(data.PickValueInArray(kKnownTexts));
    return data.ConsumeRandomLengthString(32);
}

JsValue value(FuzzedDataProvider& data, int depth = 0);

JsObject object(FuzzedDataProvider& data, int depth) {
    JsObject properties;
    const std::size_t count = data.ConsumeIntegralInRange<std::size_t>(0, kMaximumEntries);
    for (std::size_t i = 0; i < count; ++i) {
        std::string key = text(data);
        properties.set(std::move(key), value(data, depth + 1));
    }
    return properties;
}

/// Undefined once the bytes run out.
JsValue value(FuzzedDataProvider& data, int depth) {
    enum Kind { Undefined, Null, Boolean, Number, Text, Array, Object, Function, NativeObject, kCount };
    const int kind = data.ConsumeIntegralInRange(0, depth < kMaximumDepth ? kCount - 1 : Text);
    switch (kind) {
    case Null: return JsValue::null();
    case Boolean: return JsValue::boolean(data.ConsumeBool());
    case Number: {
        // Any bits: NaN, infinities and -0 included.
        const auto bits = data.ConsumeIntegral<std::uint64_t>();
        double number = 0;
        std::memcpy(&number, &bits, sizeof number);
        return JsValue::number(number);
    }
    case Text: return JsValue::string(text(data));
    case Array: {
        JsValue::Array elements;
        const std::size_t count = data.ConsumeIntegralInRange<std::size_t>(0, kMaximumEntries);
        for (std::size_t i = 0; i < count; ++i) elements.push_back(value(data, depth + 1));
        return JsValue::array(std::move(elements));
    }
    case Object: return JsValue::object(object(data, depth));
    case Function: return JsValue::function([](const std::vector<JsValue>&) { return JsValue::undefined(); });
    case NativeObject: return JsValue::nativeObject(std::make_shared<Opaque>());
    default: return JsValue::undefined();
    }
}

// Checks ------------------------------------------------------------------------------------------

bool sameNumber(double given, double back) {
    if (std::isnan(given) || std::isnan(back)) return std::isnan(given) && std::isnan(back);
    return std::memcmp(&given, &back, sizeof given) == 0;
}

/// Whether `back`, a native value converted back with toJs, is what `given` said: records field by
/// field (a field the input leaves out reads as undefined; fields the record lacks are ignored),
/// arrays element by element, primitives by value, functions by kind.
bool sameAsGiven(const JsValue& given, const JsValue& back) {
    if (const JsObject* record = back.asObject()) {
        const JsObject* fields = given.asObject();
        if (!fields) return false;
        for (const auto& [name, field] : record->entries()) {
            const JsValue* property = fields->get(name);
            if (!sameAsGiven(property ? *property : JsValue::undefined(), field)) return false;
        }
        return true;
    }
    if (const JsValue::Array* elements = back.asArray()) {
        const JsValue::Array* givenElements = given.asArray();
        if (!givenElements || givenElements->size() != elements->size()) return false;
        for (std::size_t i = 0; i < elements->size(); ++i)
            if (!sameAsGiven((*givenElements)[i], (*elements)[i])) return false;
        return true;
    }
    if (given.kind() != back.kind()) return false;
    if (const auto number = back.asNumber()) return sameNumber(*given.asNumber(), *number);
    if (back.kind() == JsValue::Kind::Function) return true;
    return given.strictlyEquals(back);
}

bool startsWith(std::string_view text, std::string_view prefix) { return text.substr(0, prefix.size()) == prefix; }

/// How a refusal names a kind among what it expected: "a string", "an object", "null".
std::string expectedForm(JsValue::Kind kind) {
    const std::string name = JsValue::kindName(kind);
    if (kind == JsValue::Kind::Undefined || kind == JsValue::Kind::Null) return name;
    return (name[0] == 'a' || name[0] == 'o' ? "an " : "a ") + name;
}

std::vector<std::string> splitAlternatives(std::string_view text) {
    std::vector<std::string> parts;
    for (;;) {
        const std::size_t comma = text.find(", ");
        const std::size_t either = text.find(" or ");
        const std::size_t cut = std::min(comma, either);
        parts.emplace_back(text.substr(0, cut));
        if (cut == std::string_view::npos) return parts;
        text.remove_prefix(cut + (cut == comma ? 2 : 4));
    }
}

/// The value that a refusal's path names ("params.scopes[1]"), from the value of its first name;
/// none when the path leads nowhere in the input.
std::optional<JsValue> valueAtPath(JsValue value, std::string_view rest) {
    while (!rest.empty()) {
        if (rest[0] == '.') {
            rest.remove_prefix(1);
            const std::size_t end = std::min(rest.find('.'), rest.find('['));
            const JsObject* properties = value.asObject();
            if (!properties) return std::nullopt;
            const JsValue* property = properties->get(rest.substr(0, end));
            value = property ? *property : JsValue::undefined();
            rest = end == std::string_view::npos ? std::string_view() : rest.substr(end);
        } else if (rest[0] == '[') {
            const std::size_t close = rest.find(']');
            const JsValue::Array* elements = value.asArray();
            if (close == std::string_view::npos || !elements) return std::nullopt;
            const std::string digits(rest.substr(1, close - 1));
            if (digits.empty() || digits.find_first_not_of("0123456789") != std::string::npos) return std::nullopt;
            const std::size_t index = std::stoul(digits);
            if (index >= elements->size()) return std::nullopt;
            value = (*elements)[index];
            rest.remove_prefix(close + 1);
        } else {
            return std::nullopt;
        }
    }
    return value;
}

/// "<path> must be <expected>, got <kind>": the path, from a first name that `root` knows, leads to a
/// value of that kind, which is none of the expected ones. `root` answers none for a name it
/// does not know.
template <class Root>
bool isHonestValueRefusal(std::string_view message, const Root& root) {
    const std::size_t must = message.find(" must be ");
    const std::size_t got = message.rfind(", got ");
    if (must == std::string_view::npos || got == std::string_view::npos || got < must) return false;
    const std::string_view path = message.substr(0, must);
    const std::size_t firstEnd = std::min(path.find('.'), path.find('['));
    const std::optional<JsValue> first = root(path.substr(0, firstEnd));
    if (!first) return false;
    const std::optional<JsValue> refused =
        valueAtPath(*first, firstEnd == std::string_view::npos ? std::string_view() : path.substr(firstEnd));
    if (!refused || message.substr(got + 6) != JsValue::kindName(refused->kind())) return false;
    const std::string_view expected = message.substr(must + 9, got - must - 9);
    if (expected == "an object whose field \"f\" holds a function") {
        const JsObject* wrapper = refused->asObject();
        return !wrapper || !wrapper->has("f");
    }
    for (const std::string& kind : splitAlternatives(expected))
        if (kind == expectedForm(refused->kind())) return false;
    return true;
}

/// `Cannot convert "<text>" to enum <name> - invalid value!` for a text that `given` answers for the
/// enumeration's property and that is none of its values.
template <class Given>
bool isHonestEnumerationRefusal(std::string_view message, const Given& given) {
    constexpr std::string_view opening = "Cannot convert \"";
    if (!startsWith(message, opening)) return false;
    for (const ButtonEnumeration& enumeration : kButtonEnumerations) {
        const std::string closing = "\" to enum " + std::string(enumeration.name) + " - invalid value!";
        if (message.size() < opening.size() + closing.size() || !message.ends_with(closing)) continue;
        const std::string_view refused =
            message.substr(opening.size(), message.size() - opening.size() - closing.size());
        const std::optional<JsValue> value = given(enumeration.property);
        if (!value || value->asString() != std::optional<std::string>(refused)) continue;
        for (const std::string_view valid : enumeration.texts)
            if (refused == valid) return false;
        return true;
    }
    return false;
}

// The three ways in --------------------------------------------------------------------------------

void callMethod(FuzzedDataProvider& data) {
    const auto object = std::make_shared<RecordingSignIn>();
    const std::vector<std::string> methods = object->methodNames();
    require(methods.size() == kMethods.size(), "the object has each method of the interface");
    const bool unknown = data.ConsumeIntegralInRange(0, 15) == 0;
    const std::string method =
        unknown ? text(data) : methods[data.ConsumeIntegralInRange<std::size_t>(0, methods.size() - 1)];
    std::vector<JsValue> arguments(data.ConsumeIntegralInRange<std::size_t>(0, 3));
    for (JsValue& argument : arguments) argument = value(data);

    const MethodArguments* declared = nullptr;
    for (const MethodArguments& entry : kMethods)
        if (entry.method == method) declared = &entry;

    try {
        object->callHybridMethod(method, arguments);
    } catch (const JsError& error) {
        require(!object->reached, "a refused call does not reach the object");
        const std::string prefix = "RururEvidurOvazoz." + method + "(...): ";
        const std::string_view message = error.message();
        require(startsWith(message, prefix), "a refusal names the object and the method");
        const std::string_view reason = message.substr(prefix.size());
        if (!declared) {
            require(reason == "no such method", "an unknown method is refused as such");
            return;
        }
        const std::size_t count = declared->names.size();
        if (arguments.size() > count) {
            require(reason == platform::host::countRefusal(count, count, arguments.size()),
                    "too many arguments are refused by their count");
            return;
        }
        const auto argument = [&](std::string_view name) -> std::optional<JsValue> {
            for (std::size_t i = 0; i < count; ++i)
                if (declared->names[i] == name) return platform::host::argumentAt(arguments, i);
            return std::nullopt;
        };
        require(isHonestValueRefusal(reason, argument), "a refused argument is named and of the kind named");
        return;
    }
    require(declared != nullptr, "only a method of the interface is reached");
    require(arguments.size() <= declared->names.size(), "a call with too many arguments is refused");
    require(object->reached && object->reached->member == method, "an accepted call reaches its method");
    require(object->reached->arguments.size() == declared->names.size(), "the method gets each of its arguments");
    for (std::size_t i = 0; i < declared->names.size(); ++i)
        require(sameAsGiven(platform::host::argumentAt(arguments, i), object->reached->arguments[i]),
                "an accepted argument arrives as it was given");
}

template <class T>
bool holdsFunction(const T& value) {
    if constexpr (requires { value.has_value(); })
        return value.has_value() && static_cast<bool>(*value);
    else
        return static_cast<bool>(value);
}

/// One property of parsed props against the update that gave `given` after `before` (none on
/// the first mount).
template <class T>
void checkProp(const platform::bridge::CachedProp<T>& now, const platform::bridge::CachedProp<T>* before,
               const JsObject& given, std::string_view name, platform::bridge::PropForm form) {
    const JsValue* raw = given.get(name);
    const bool changes = raw && !(before && before->given && before->raw.strictlyEquals(*raw));
    if (!changes) {
        require(!now.isDirty, "a property left out or strictly equal is not changed");
        require(now.given == (before && before->given), "a property left out stays given or not given");
        if (now.given) require(now.raw.strictlyEquals(before->raw), "a property left out keeps its value");
        if (form == platform::bridge::PropForm::Plain) {
            const T kept = before ? before->value : T{};
            require(sameAsGiven(toJs(kept), toJs(now.value)), "a property left out keeps its native value");
        }
        return;
    }
    require(now.isDirty && now.given && now.raw.strictlyEquals(*raw), "a changed property is taken as changed");
    if (form == platform::bridge::PropForm::Plain) {
        require(sameAsGiven(*raw, toJs(now.value)), "a changed property arrives as it was given");
        return;
    }
    const JsObject* wrapper = raw->asObject();
    const JsValue* function = wrapper ? wrapper->get("f") : nullptr;
    require(holdsFunction(now.value) == (function && function->asFunction()),
            "a wrapped callback arrives when its field \"f\" holds a function, and only then");
}

using ButtonProps = generated::GoogleSignInButtonProps;

/// Calls `visit(member, name, form)` for each property of the view's props, in their order.
template <class Visit>
void forEachProp(const Visit& visit) {
    using platform::bridge::PropForm;
    visit(&ButtonProps::colorScheme, "colorScheme", PropForm::Plain);
    visit(&ButtonProps::size, "size", PropForm::Plain);
    visit(&ButtonProps::disabled, "disabled", PropForm::Plain);
    visit(&ButtonProps::contentAlignment, "contentAlignment", PropForm::Plain);
    visit(&ButtonProps::onPress, "onPress", PropForm::WrappedFunction);
    visit(&ButtonProps::hybridRef, "hybridRef", PropForm::WrappedFunction);
}

void updateButtonProps(FuzzedDataProvider& data) {
    static const auto descriptor = platform::host::ComponentRegistry::find("GoogleSignInButton");
    require(descriptor.has_value(), "the host knows the view");
    std::shared_ptr<const platform::host::Props> current;
    const int updates = data.ConsumeIntegralInRange(1, 4);
    for (int update = 0; update < updates; ++update) {
        // Mostly the view's own properties, at times with the values of the update before.
        JsObject given = object(data, 1);
        const auto* previous = dynamic_cast<const ButtonProps*>(current.get());
        if (previous && data.ConsumeBool()) given.set("colorScheme", previous->colorScheme.raw);
        std::shared_ptr<const platform::host::Props> parsed;
        try {
            parsed = descriptor->parseProps(given, current);
        } catch (const JsError& error) {
            // The value of a property that this update changes.
            const auto changed = [&](std::string_view name) -> std::optional<JsValue> {
                std::optional<JsValue> found;
                forEachProp([&](auto member, std::string_view prop, platform::bridge::PropForm) {
                    const JsValue* raw = given.get(prop);
                    if (prop != name || !raw) return;
                    if (previous && (previous->*member).given && (previous->*member).raw.strictlyEquals(*raw)) return;
                    found = *raw;
                });
                return found;
            };
            require(isHonestValueRefusal(error.message(), changed) ||
                        isHonestEnumerationRefusal(error.message(), changed),
                    "a refused update names a given property and its value");
            continue; // the host keeps the props it had
        }
        const auto* props = dynamic_cast<const ButtonProps*>(parsed.get());
        require(props != nullptr, "the view's props are its own");
        forEachProp([&](auto member, std::string_view name, platform::bridge::PropForm form) {
            checkProp(props->*member, previous ? &(previous->*member) : nullptr, given, name, form);
        });
        current = parsed;
    }
}

void writeButtonProperty(FuzzedDataProvider& data) {
    const auto button = std::make_shared<RecordingButton>();
    const bool unknown = data.ConsumeIntegralInRange(0, 15) == 0;
    const std::string property = unknown ? text(data) : std::string(data.PickValueInArray(kButtonProperties));
    const JsValue written = value(data);
    const bool declared =
        std::find(kButtonProperties.begin(), kButtonProperties.end(), property) != kButtonProperties.end();
    try {
        button->setHybridProperty(property, written);
    } catch (const JsError& error) {
        require(!button->reached, "a refused write does not reach the object");
        const std::string prefix = "GoogleSignInButton." + property + ": ";
        const std::string_view message = error.message();
        require(startsWith(message, prefix), "a refusal names the view and the property");
        const std::string_view reason = message.substr(prefix.size());
        if (!declared) {
            require(reason == "no such property", "an unknown property is refused as such");
            return;
        }
        const auto root = [&](std::string_view name) -> std::optional<JsValue> {
            if (name != property) return std::nullopt;
            return written;
        };
        require(isHonestValueRefusal(reason, root) || isHonestEnumerationRefusal(reason, root),
                "a refused write names its property and its value");
        return;
    }
    require(declared, "only a property of the interface is written");
    require(button->reached && button->reached->member == property, "an accepted write reaches its property");
    require(sameAsGiven(written, button->reached->arguments.front()), "an accepted write arrives as it was given");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    FuzzedDataProvider data(bytes, size);
    switch (data.ConsumeIntegralInRange(0, 2)) {
    case 0: callMethod(data); break;
    case 1: updateButtonProps(data); break;
    default: writeButtonProperty(data); break;
    }
    return 0;
}
