#pragma once

#include "cue.h"
#include "settings_file.h"
#include "startup_switch.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace elnuv {

// The live settings: the two sound names, the mute flag, start-with-system,
// the minutes between lines and whether a line waits for a full-screen window.
// The sound cues read them at the moment they play; a settings window only
// shows them and edits them, and may come and go. settings.dat is their copy
// on disk, written when the window closes; start-with-system lives in the
// system alone.
class SettingsState {
public:
    enum class Setting {
        InSound,
        OutSound,
        Muted,
        StartWithSystem,
        EveryMinutes,
        WaitWhileFullScreen
    };
    using Listener = std::function<void(Setting)>;

    // Stops a listener when it goes; safe whichever of it and the state goes first.
    class Subscription {
    public:
        Subscription() = default;
        Subscription(Subscription&&) noexcept = default;
        Subscription& operator=(Subscription&& other) noexcept;
        ~Subscription();

    private:
        friend class SettingsState;
        struct Listeners;
        Subscription(std::weak_ptr<Listeners> listeners, std::size_t id);
        void reset();

        std::weak_ptr<Listeners> listeners_;
        std::size_t id_ = 0;
    };

    // Without a registration, start-with-system is a value and nothing more.
    explicit SettingsState(std::unique_ptr<StartupSwitch> registration = nullptr);
    ~SettingsState();
    SettingsState(const SettingsState&) = delete;
    SettingsState& operator=(const SettingsState&) = delete;

    // At start-up: a registration found switches start-with-system on, which
    // rewrites it for the program now running; then settings.dat, if there is
    // one, replaces the sound defaults.
    void load();

    // Writes settings.dat in the current folder. A file that cannot be
    // written is left as it was, silently, but for a symbolic link another
    // user made (see writeFileAtomically): the first time that stops a save,
    // what to tell the user is returned (one of texts::). Otherwise nullptr.
    [[nodiscard]] const char16_t* save();

    const std::u16string& inSound() const { return inSound_; }
    const std::u16string& outSound() const { return outSound_; }
    bool muted() const { return muted_; }
    bool startWithSystem() const { return startWithSystem_; }
    int everyMinutes() const { return everyMinutes_; }
    bool waitWhileFullScreen() const { return waitWhileFullScreen_; }

    // Each tells the listeners when the value changes, and only then; a new
    // start-with-system value registers or removes the program.
    void setInSound(const std::u16string& name);
    void setOutSound(const std::u16string& name);
    void setMuted(bool muted);
    void setStartWithSystem(bool on);
    // Kept within 1 to 120 minutes.
    void setEveryMinutes(int minutes);
    void setWaitWhileFullScreen(bool on);

    // The names can be edited while sounds are on.
    bool namesEnabled() const { return !muted_; }

    // The file a cue plays, or nothing when sounds are muted.
    std::optional<std::u16string> soundFor(Cue cue) const;

    // Called after each change, with what changed; also for changes that
    // load() makes, so that controls bound to the state follow them.
    [[nodiscard]] Subscription subscribe(Listener listener);

private:
    void notify(Setting setting);

    std::unique_ptr<StartupSwitch> registration_;
    std::u16string inSound_;
    std::u16string outSound_;
    bool muted_ = false;
    bool startWithSystem_ = false;
    int everyMinutes_ = kDefaultEveryMinutes;
    bool waitWhileFullScreen_ = true;
    bool toldOfForeignLink_ = false;
    std::shared_ptr<Subscription::Listeners> listeners_;
};

} // namespace elnuv
