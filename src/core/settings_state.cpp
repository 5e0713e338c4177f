/*
 * Holds the live settings in memory and tells subscribers about each change. A setter compares
 * first, stores the new value and then notifies, so a listener that reads the state back sees the
 * new value, and setting the same value again is silent. load() goes through the same setters,
 * while save() copies the fields into a SoundSettings and writes it. The listener table is shared:
 * the state owns it and subscriptions only watch it, so either side may go first.
 */
#include "settings_state.h"

#include "program_texts.h"
#include "settings_file.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace elnuv {

namespace {

// Relative: looked up in whatever the current folder is at that moment.
const char* const kSettingsFile = "settings.dat";

} // namespace

struct SettingsState::Subscription::Listeners {
    struct Entry {
        // Ids are handed out once and not reused, so an old id cannot reach a later listener; 0 is
        // left for a subscription that holds nothing.
        std::size_t id;
        // Shared so that a running listener outlives its own entry: notify() holds a copy during
        // the call, even if the listener unsubscribes itself or the vector grows.
        std::shared_ptr<Listener> call;
    };
    std::vector<Entry> entries;
    std::size_t nextId = 1;

    std::shared_ptr<Listener> find(std::size_t id) const {
        for (const Entry& entry : entries)
            if (entry.id == id)
                return entry.call;
        return nullptr;
    }
};

SettingsState::Subscription::Subscription(std::weak_ptr<Listeners> listeners, std::size_t id)
    : listeners_(std::move(listeners)), id_(id) {}

SettingsState::Subscription& SettingsState::Subscription::operator=(Subscription&& other) noexcept {
    if (this != &other) {
        // The old listener must be removed before its id is overwritten, or it would stay in the
        // table with nothing left to remove it.
        reset();
        listeners_ = std::move(other.listeners_);
        id_ = std::exchange(other.id_, 0);
    }
    return *this;
}

SettingsState::Subscription::~Subscription() {
    reset();
}

void SettingsState::Subscription::reset() {
    // The lock fails once the state is gone, or when this subscription is empty or moved from;
    // then there is nothing to remove.
    if (const auto listeners = listeners_.lock())
        std::erase_if(listeners->entries,
                      [this](const Listeners::Entry& e) { return e.id == id_; });
    listeners_.reset();
}

SettingsState::SettingsState(std::unique_ptr<StartupSwitch> registration)
    : registration_(std::move(registration)),
      listeners_(std::make_shared<Subscription::Listeners>()) {
    const SoundSettings defaults;
    inSound_ = defaults.inSound;
    outSound_ = defaults.outSound;
    muted_ = defaults.muted;
}

SettingsState::~SettingsState() = default;

void SettingsState::load() {
    // Switching on rewrites the registration for the program now running, so
    // a program that was moved starts from its new place.
    if (registration_ && registration_->isRegistered())
        setStartWithSystem(true);

    // Without the file the defaults stay.
    if (const auto settings = readSoundSettings(kSettingsFile)) {
        setInSound(settings->inSound);
        setOutSound(settings->outSound);
        setMuted(settings->muted);
        setEveryMinutes(settings->everyMinutes);
        setWaitWhileFullScreen(settings->waitWhileFullScreen);
    }
}

const char16_t* SettingsState::save() {
    SoundSettings settings;
    settings.inSound = inSound_;
    settings.outSound = outSound_;
    settings.muted = muted_;
    settings.everyMinutes = everyMinutes_;
    settings.waitWhileFullScreen = waitWhileFullScreen_;
    // The write comes first in the condition, so every save still tries the file; the flag
    // silences only the repeated message.
    if (writeSoundSettings(kSettingsFile, settings) != WriteResult::ForeignLink ||
        toldOfForeignLink_)
        return nullptr;
    toldOfForeignLink_ = true;
    return texts::kSettingsLinkRefused;
}

void SettingsState::setInSound(const std::u16string& name) {
    if (name == inSound_)
        return;
    inSound_ = name;
    notify(Setting::InSound);
}

void SettingsState::setOutSound(const std::u16string& name) {
    if (name == outSound_)
        return;
    outSound_ = name;
    notify(Setting::OutSound);
}

void SettingsState::setMuted(bool muted) {
    if (muted == muted_)
        return;
    muted_ = muted;
    notify(Setting::Muted);
}

void SettingsState::setStartWithSystem(bool on) {
    // Like a check box: only a change writes.
    if (on == startWithSystem_)
        return;
    // load() relies on this flag starting out false: were it already true, switching on would
    // return above and leave the registration as it was.
    startWithSystem_ = on;
    if (registration_)
        registration_->setRegistered(on);
    notify(Setting::StartWithSystem);
}

void SettingsState::setEveryMinutes(int minutes) {
    // Clamped before the comparison: 500 becomes 120, and if 120 is already set nobody is
    // notified.
    minutes = std::clamp(minutes, kMinEveryMinutes, kMaxEveryMinutes);
    if (minutes == everyMinutes_)
        return;
    everyMinutes_ = minutes;
    notify(Setting::EveryMinutes);
}

void SettingsState::setWaitWhileFullScreen(bool on) {
    if (on == waitWhileFullScreen_)
        return;
    waitWhileFullScreen_ = on;
    notify(Setting::WaitWhileFullScreen);
}

std::optional<std::u16string> SettingsState::soundFor(Cue cue) const {
    if (muted_)
        return std::nullopt;
    return cue == Cue::In ? inSound_ : outSound_;
}

SettingsState::Subscription SettingsState::subscribe(Listener listener) {
    const std::size_t id = listeners_->nextId++;
    listeners_->entries.push_back({id, std::make_shared<Listener>(std::move(listener))});
    return Subscription(listeners_, id);
}

void SettingsState::notify(Setting setting) {
    // A listener may subscribe or unsubscribe others, or itself, as it runs:
    // each is looked up again before it is called.
    std::vector<std::size_t> ids;
    // The ids are copied first because a listener may change the table. One added during the round
    // waits for the next change; one removed before its turn is skipped.
    ids.reserve(listeners_->entries.size());
    for (const auto& entry : listeners_->entries)
        ids.push_back(entry.id);
    for (const std::size_t id : ids)
        if (const auto call = listeners_->find(id))
            (*call)(setting);
}

} // namespace elnuv
