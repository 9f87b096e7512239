// The sign-in button object: creation, the five properties and their effects on the container.

#include "RururEvidurOvazoz/HybridGoogleSignInButton.h"

#include "platform/dispatch/MainQueue.h"
#include "platform/dispatch/MainThread.h"

namespace marbletoft::rurur_evidur_ovazoz {

using generated::GoogleSignInButtonColorScheme;
using generated::GoogleSignInButtonContentAlignment;
using generated::GoogleSignInButtonNativeSize;
using platform::signin::SignInButtonColorScheme;
using platform::signin::SignInButtonStyle;

// These defaults match the container's own, but make() applies them to the view anyway.
HybridGoogleSignInButton::HybridGoogleSignInButton(PassKey)
    : container_(GoogleSignInButtonContainer::init()),
      colorScheme_{GoogleSignInButtonColorScheme::light}, size_{GoogleSignInButtonNativeSize::standard},
      contentAlignment_{GoogleSignInButtonContentAlignment::center}, disabled_{false}, onPress_{[] {}} {}

std::shared_ptr<HybridGoogleSignInButton> HybridGoogleSignInButton::make() {
    auto button = std::make_shared<HybridGoogleSignInButton>(PassKey{});
    // The container is owned by the button and keeps this closure, so it holds the button weakly
    // to avoid a cycle; the stored callback is read under the lock at each press.
    button->container_->setOnPress([weakButton = std::weak_ptr<HybridGoogleSignInButton>(button)] {
        if (const auto strongButton = weakButton.lock()) strongButton->getOnPress()();
    });
    // Pushes each initial value to the view; onPress is not applied, so the container keeps this
    // forwarding closure.
    button->applyColorScheme(button->colorScheme_.value);
    button->applySize(button->size_.value);
    button->applyContentAlignment(button->contentAlignment_.value);
    button->applyDisabled(button->disabled_.value);
    return button;
}

// The moved container is released when the block is destroyed on the main thread; on the main
// thread it goes with the object as usual.
HybridGoogleSignInButton::~HybridGoogleSignInButton() {
    // The JavaScript side may let go of the object last, on its own thread; the view goes on the main one.
    if (!platform::dispatch::isMainThread())
        platform::dispatch::MainQueue::async([container = std::move(container_)] {});
}

// Reads under the mutex, so any thread may call it.
template <class Value>
Value HybridGoogleSignInButton::read(Stored<Value> HybridGoogleSignInButton::*field) {
    std::lock_guard lock(mutex_);
    return (this->*field).value;
}

template <class Value>
void HybridGoogleSignInButton::write(Stored<Value> HybridGoogleSignInButton::*field, Value value,
                                     void (HybridGoogleSignInButton::*apply)(const Value&)) {
    if (platform::dispatch::isMainThread()) {
        {
            std::lock_guard lock(mutex_);
            Stored<Value>& stored = this->*field;
            // While an off-main write is queued, the stored value is left alone. Example: a
            // background write of A stores A and queues its apply, then a main-thread write of B
            // applies B at once; the queued A is applied after it, so keeping A stored matches
            // what the view finally shows.
            if (stored.writesOnTheirWay == 0) stored.value = value;
        }
        (this->*apply)(value);
        return;
    }
    {
        std::lock_guard lock(mutex_);
        Stored<Value>& stored = this->*field;
        // Stored at once so reads on any thread see it; the counter tracks applies still queued.
        stored.value = value;
        ++stored.writesOnTheirWay;
    }
    // The shared pointer keeps the object alive until the queued block has run.
    auto self = std::static_pointer_cast<HybridGoogleSignInButton>(shared_from_this());
    platform::dispatch::MainQueue::async([self, field, value = std::move(value), apply] {
        {
            std::lock_guard lock(self->mutex_);
            // The counter drops under the lock before the value is applied.
            --((*self).*field).writesOnTheirWay;
        }
        ((*self).*apply)(value);
    });
}

GoogleSignInButtonColorScheme HybridGoogleSignInButton::getColorScheme() {
    return read(&HybridGoogleSignInButton::colorScheme_);
}
void HybridGoogleSignInButton::setColorScheme(GoogleSignInButtonColorScheme colorScheme) {
    write(&HybridGoogleSignInButton::colorScheme_, colorScheme, &HybridGoogleSignInButton::applyColorScheme);
}

GoogleSignInButtonNativeSize HybridGoogleSignInButton::getSize() { return read(&HybridGoogleSignInButton::size_); }
void HybridGoogleSignInButton::setSize(GoogleSignInButtonNativeSize size) {
    write(&HybridGoogleSignInButton::size_, size, &HybridGoogleSignInButton::applySize);
}

bool HybridGoogleSignInButton::getDisabled() { return read(&HybridGoogleSignInButton::disabled_); }
void HybridGoogleSignInButton::setDisabled(bool disabled) {
    write(&HybridGoogleSignInButton::disabled_, disabled, &HybridGoogleSignInButton::applyDisabled);
}

std::optional<GoogleSignInButtonContentAlignment> HybridGoogleSignInButton::getContentAlignment() {
    return read(&HybridGoogleSignInButton::contentAlignment_);
}
void HybridGoogleSignInButton::setContentAlignment(std::optional<GoogleSignInButtonContentAlignment> contentAlignment) {
    write(&HybridGoogleSignInButton::contentAlignment_, contentAlignment,
          &HybridGoogleSignInButton::applyContentAlignment);
}

std::function<void()> HybridGoogleSignInButton::getOnPress() { return read(&HybridGoogleSignInButton::onPress_); }
void HybridGoogleSignInButton::setOnPress(std::function<void()> onPress) {
    write(&HybridGoogleSignInButton::onPress_, std::move(onPress), &HybridGoogleSignInButton::applyOnPress);
}

// Example: light maps to Light; every other value maps to Dark.
void HybridGoogleSignInButton::applyColorScheme(const GoogleSignInButtonColorScheme& colorScheme) {
    // The SDK numbers its schemes the other way round: dark 0, light 1.
    container_->signInButton()->setColorScheme(colorScheme == GoogleSignInButtonColorScheme::light
                                                   ? SignInButtonColorScheme::Light
                                                   : SignInButtonColorScheme::Dark);
}

void HybridGoogleSignInButton::applySize(const GoogleSignInButtonNativeSize& size) {
    // Standard also stays for any value outside the three cases.
    SignInButtonStyle style = SignInButtonStyle::Standard;
    switch (size) {
    case GoogleSignInButtonNativeSize::standard: style = SignInButtonStyle::Standard; break;
    case GoogleSignInButtonNativeSize::wide: style = SignInButtonStyle::Wide; break;
    case GoogleSignInButtonNativeSize::icon: style = SignInButtonStyle::IconOnly; break;
    }
    container_->setButtonStyle(style);
    container_->signInButton()->setStyle(style);
    // The intrinsic size depends on the style, so layout must be asked to read it again.
    container_->invalidateIntrinsicContentSize();
}

void HybridGoogleSignInButton::applyContentAlignment(
    const std::optional<GoogleSignInButtonContentAlignment>& contentAlignment) {
    // A null alignment means center.
    container_->setContentAlignment(contentAlignment.value_or(GoogleSignInButtonContentAlignment::center));
    container_->updateHorizontalConstraint();
}

void HybridGoogleSignInButton::applyDisabled(const bool& disabled) {
    container_->signInButton()->setEnabled(!disabled);
    // Disabling also keeps touches from the container, and alpha 0.55 dims the control.
    container_->setUserInteractionEnabled(!disabled);
    container_->signInButton()->setAlpha(disabled ? 0.55 : 1.0);
}

// Installs the given function as the container's press handler directly.
void HybridGoogleSignInButton::applyOnPress(const std::function<void()>& onPress) { container_->setOnPress(onPress); }

} // namespace marbletoft::rurur_evidur_ovazoz
