#pragma once

// HybridGoogleSignInButton is the button object of the native view "GoogleSignInButton": it keeps
// the five property values and applies each one to its container, the sign-in SDK's control inside
// it and their constraints, whenever it is set, even to the value it already holds.
//
// Threads: the object is made on the main thread, and the host sets properties there. The
// JavaScript side also reads and writes them through its object reference, on the JavaScript
// thread; such a write is stored at once, so that a read right after it answers the written value,
// and is applied on the main thread, in order with the host's changes, so that UIKit is touched
// only there. A value the host sets while such a write is still on its way is applied but does not
// replace the stored value, since the write comes after it.
//
// Presses: until "onPress" is first set, the container forwards each press to the object's current
// `onPress` through a weak reference, so that a press after the object is gone does nothing; from
// then on the container calls the newest callback itself.

#include "RururEvidurOvazoz/GoogleSignInButtonContainer.h"
#include "RururEvidurOvazoz/generated/HybridGoogleSignInButtonSpec.h"

#include <functional>
#include <memory>
#include <mutex>
#include <optional>

namespace marbletoft::rurur_evidur_ovazoz {

class HybridGoogleSignInButton : public generated::HybridGoogleSignInButtonSpec {
    struct PassKey {};

public:
    /// A new button object with its container. Main thread.
    static std::shared_ptr<HybridGoogleSignInButton> make();

    explicit HybridGoogleSignInButton(PassKey);
    ~HybridGoogleSignInButton() override;

    generated::GoogleSignInButtonColorScheme getColorScheme() override;
    void setColorScheme(generated::GoogleSignInButtonColorScheme colorScheme) override;
    generated::GoogleSignInButtonNativeSize getSize() override;
    void setSize(generated::GoogleSignInButtonNativeSize size) override;
    bool getDisabled() override;
    void setDisabled(bool disabled) override;
    std::optional<generated::GoogleSignInButtonContentAlignment> getContentAlignment() override;
    void setContentAlignment(std::optional<generated::GoogleSignInButtonContentAlignment> contentAlignment) override;
    std::function<void()> getOnPress() override;
    void setOnPress(std::function<void()> onPress) override;

    /// The container. Main thread.
    std::shared_ptr<platform::uikit::View> view() override { return container_; }
    const std::shared_ptr<GoogleSignInButtonContainer>& container() const { return container_; }

private:
    /// A stored value, and how many writes from the JavaScript thread are still on their way to the
    /// main thread.
    template <class Value>
    struct Stored {
        Value value;
        int writesOnTheirWay = 0;
    };

    template <class Value>
    Value read(Stored<Value> HybridGoogleSignInButton::*field);
    /// Stores `value` in `field` and applies it with `apply` on the main thread.
    template <class Value>
    void write(Stored<Value> HybridGoogleSignInButton::*field, Value value,
               void (HybridGoogleSignInButton::*apply)(const Value&));

    // The property effects. Main thread.
    void applyColorScheme(const generated::GoogleSignInButtonColorScheme& colorScheme);
    void applySize(const generated::GoogleSignInButtonNativeSize& size);
    void applyContentAlignment(const std::optional<generated::GoogleSignInButtonContentAlignment>& contentAlignment);
    void applyDisabled(const bool& disabled);
    void applyOnPress(const std::function<void()>& onPress);

    std::shared_ptr<GoogleSignInButtonContainer> container_;
    std::mutex mutex_; // guards the stored values, which both threads read and write
    Stored<generated::GoogleSignInButtonColorScheme> colorScheme_;
    Stored<generated::GoogleSignInButtonNativeSize> size_;
    Stored<std::optional<generated::GoogleSignInButtonContentAlignment>> contentAlignment_;
    Stored<bool> disabled_;
    Stored<std::function<void()>> onPress_;
};

} // namespace marbletoft::rurur_evidur_ovazoz
