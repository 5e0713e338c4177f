#include "sound_player.h"

#include "current_folder.h"
#include "utf8.h"

#include <canberra.h>

#include <condition_variable>
#include <cstdint>
#include <cstdio>
#include <deque>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>

#include <sys/stat.h>

namespace elnuv {
namespace fs = std::filesystem;

namespace {

// Every cue goes out under this id, so that a new one can cut off the last.
constexpr uint32_t kCueId = 1;

// Larger files are streamed: uploading them would hold up the caller, and
// only short cues lose a noticeable part of themselves while the server wakes.
constexpr uintmax_t kMostCachedBytes = 1 << 20;

// libcanberra loads and unloads its drivers through libltdl, whose state is
// global and unguarded: two threads opening or closing contexts at once (a
// player's thread still closing while the next player's opens) crash in it.
// Every call is made under this lock, since a cue may open the context too.
std::mutex& canberraLock() {
    static std::mutex lock;
    return lock;
}

struct ContextDeleter {
    void operator()(ca_context* context) const { ca_context_destroy(context); }
};
using Context = std::unique_ptr<ca_context, ContextDeleter>;

// Prefers PulseAudio (which PipeWire serves too); otherwise whatever
// libcanberra finds. A context that could not be opened is kept: libcanberra
// tries again at each cue, so a sound server that starts later is found.
Context openContext() {
    ca_context* raw = nullptr;
    if (ca_context_create(&raw) != CA_SUCCESS)
        return nullptr;
    Context context(raw);
    ca_context_change_props(raw, CA_PROP_APPLICATION_NAME, "El-Nuvareth", CA_PROP_APPLICATION_ID,
                            "El-Nuvareth", nullptr);
    ca_context_set_driver(raw, "pulse");
    if (ca_context_open(raw) != CA_SUCCESS) {
        ca_context_set_driver(raw, nullptr);
        ca_context_open(raw);
    }
    return context;
}

// A file as the sound server, in its own process, must see it.
struct Cue {
    std::string path; // absolute, UTF-8
    // Names the file's cached copy in the server; empty when it is not cached.
    // It changes with the file's contents, so a replaced file is never heard
    // stale, and holds only characters the server allows in a name.
    std::string sampleName;
};

std::string hex64(uint64_t value) {
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(value));
    return text;
}

// FNV-1a: short and stable from one run to the next.
uint64_t hashBytes(uint64_t hash, std::string_view bytes) {
    for (const unsigned char byte : bytes)
        hash = (hash ^ byte) * 0x100000001b3ULL;
    return hash;
}

// The name against the folder current now; nothing when it cannot name a
// file at all.
std::optional<fs::path> absoluteName(const std::u16string& fileName) {
    if (fileName.empty())
        return std::nullopt;
    // A lone surrogate names no file: it does not come back the same.
    const std::string utf8 = utf16ToUtf8(fileName);
    if (utf8ToUtf16(utf8) != fileName)
        return std::nullopt;
    fs::path path(utf8);
    if (path.is_relative()) {
        const fs::path here = currentFolder();
        if (here.empty())
            return std::nullopt;
        path = here / path;
    }
    return path;
}

std::optional<Cue> cueFor(const std::optional<fs::path>& name) {
    if (!name)
        return std::nullopt;
    Cue cue{name->string(), {}};
    // One stat for the kind, the size and the time, rather than std::filesystem's
    // calls, whose block of the C++ library's code would stay mapped all day.
    struct stat file {};
    if (::stat(cue.path.c_str(), &file) != 0 || !S_ISREG(file.st_mode) ||
        static_cast<uintmax_t>(file.st_size) > kMostCachedBytes)
        return cue;
    const auto modifiedNs =
        static_cast<long long>(file.st_mtim.tv_sec) * 1000000000LL + file.st_mtim.tv_nsec;
    uint64_t hash = hashBytes(0xcbf29ce484222325ULL, cue.path);
    hash = hashBytes(hash, std::to_string(file.st_size) + ':' + std::to_string(modifiedNs));
    cue.sampleName = "el-nuvareth-" + hex64(hash);
    return cue;
}

// Errors after which nothing can be played, so the bell would not be heard either.
bool isServiceGone(int error) {
    switch (error) {
    case CA_ERROR_NOTAVAILABLE:
    case CA_ERROR_NODRIVER:
    case CA_ERROR_STATE:
    case CA_ERROR_DISCONNECTED:
    case CA_ERROR_DESTROYED:
    case CA_ERROR_DISABLED:
    case CA_ERROR_FORKED:
        return true;
    default:
        return false;
    }
}

// Talks to the sound server. Its calls can wait on the server, for a minute
// when it hangs, so they run on a thread of their own (BackgroundPlayer).
class CanberraCues {
public:
    void play(const std::optional<fs::path>& fileName) {
        if (!context_)
            return;
        int result = playFile(fileName);
        if (result == CA_ERROR_STATE || result == CA_ERROR_DISCONNECTED) {
            // The server went away (and may be back, restarted): a context
            // never reconnects by itself.
            context_ = openContext();
            if (!context_)
                return;
            result = playFile(fileName);
        }
        if (result != CA_SUCCESS && !isServiceGone(result))
            ca_context_play(context_.get(), kCueId, CA_PROP_EVENT_ID, "bell", nullptr);
    }

    void prepare(const std::optional<fs::path>& fileName) {
        const auto cue = cueFor(fileName);
        if (!context_ || !cue || cue->sampleName.empty())
            return;
        ca_context_cache(context_.get(), CA_PROP_EVENT_ID, cue->sampleName.c_str(),
                         CA_PROP_MEDIA_FILENAME, cue->path.c_str(), nullptr);
    }

private:
    int playFile(const std::optional<fs::path>& fileName) {
        ca_context* context = context_.get();
        ca_context_cancel(context, kCueId);
        const auto cue = cueFor(fileName);
        if (!cue)
            return CA_ERROR_NOTFOUND;
        if (cue->sampleName.empty())
            return ca_context_play(context, kCueId, CA_PROP_MEDIA_FILENAME, cue->path.c_str(),
                                   nullptr);
        // From the server's cache, which starts at once; a sample not there
        // yet (no prepare, or the server restarted) is uploaded first.
        return ca_context_play(context, kCueId, CA_PROP_EVENT_ID, cue->sampleName.c_str(),
                               CA_PROP_MEDIA_FILENAME, cue->path.c_str(),
                               CA_PROP_CANBERRA_CACHE_CONTROL, "permanent", nullptr);
    }

    Context context_ = openContext();
};

// Hands the cues to a thread that owns the connection to the sound server, so
// that a slow or hung server never holds up the bubble or the tray. A cue
// waiting behind a slow one is replaced by a newer cue, as playing it would
// cut the older one off anyway.
class BackgroundPlayer : public SoundPlayer {
public:
    BackgroundPlayer() : mailbox_(std::make_shared<Mailbox>()) {
        // Detached: at exit the thread may still be waiting on a hung server.
        std::thread(&BackgroundPlayer::serve, mailbox_).detach();
    }

    ~BackgroundPlayer() override {
        std::lock_guard lock(mailbox_->mutex);
        mailbox_->closed = true;
        mailbox_->ready.notify_one();
    }

    void play(const std::u16string& fileName) override {
        // Relative names count from the folder current at the moment of playing.
        post({Job::Play, absoluteName(fileName)});
    }

    void prepare(const std::u16string& fileName) override {
        post({Job::Prepare, absoluteName(fileName)});
    }

private:
    struct Job {
        enum Kind { Play, Prepare } kind;
        std::optional<fs::path> file;
    };
    struct Mailbox {
        std::mutex mutex;
        std::condition_variable ready;
        std::deque<Job> jobs;
        bool closed = false;
    };

    void post(Job job) {
        std::lock_guard lock(mailbox_->mutex);
        auto& jobs = mailbox_->jobs;
        if (job.kind == Job::Play)
            std::erase_if(jobs, [](const Job& waiting) { return waiting.kind == Job::Play; });
        jobs.push_back(std::move(job));
        mailbox_->ready.notify_one();
    }

    static void serve(std::shared_ptr<Mailbox> mailbox) {
        std::optional<CanberraCues> cues;
        {
            // Opened here: the server may take its time answering.
            const std::lock_guard canberra(canberraLock());
            cues.emplace();
        }
        for (;;) {
            Job job;
            {
                std::unique_lock lock(mailbox->mutex);
                mailbox->ready.wait(lock,
                                    [&] { return mailbox->closed || !mailbox->jobs.empty(); });
                if (mailbox->closed)
                    break;
                job = std::move(mailbox->jobs.front());
                mailbox->jobs.pop_front();
            }
            const std::lock_guard canberra(canberraLock());
            if (job.kind == Job::Play)
                cues->play(job.file);
            else
                cues->prepare(job.file);
        }
        const std::lock_guard canberra(canberraLock());
        cues.reset();
    }

    std::shared_ptr<Mailbox> mailbox_;
};

} // namespace

std::unique_ptr<SoundPlayer> createSoundPlayer() {
    return std::make_unique<BackgroundPlayer>();
}

} // namespace elnuv
