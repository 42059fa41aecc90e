// The desktop's file watcher: inotify on the folder and every folder below it, read by a thread of its own
// that sleeps in poll() until the kernel has something to say or the watcher is closed. A watch follows a
// folder, not its path: when the folder itself is moved away or removed (an editor or `git checkout`
// putting a fresh copy in its place), every watch goes and the path is watched again once a folder is there.
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <mutex>
#include <set>
#include <system_error>
#include <thread>
#include <unordered_map>
#include <utility>

#include "platform/file_reads.h"
#include "platform/file_watcher.h"

namespace tiga {

namespace {

// Editors save in place (close after write) or by writing a temporary file and renaming it over the old one.
constexpr uint32_t kFileEvents = IN_CLOSE_WRITE | IN_MOVED_TO | IN_CREATE | IN_DELETE | IN_MOVED_FROM;

// The watched folder itself going: renamed away, removed, or its file system gone.
constexpr uint32_t kFolderGone = IN_MOVE_SELF | IN_DELETE_SELF | IN_IGNORED;
// How often, while the folder is gone, its path is looked at for a new one.
constexpr int kLookAgainMs = 100;

class InotifyWatcher final : public FileWatcher {
public:
    explicit InotifyWatcher(std::filesystem::path dir) : dir_(std::move(dir)) {}

    ~InotifyWatcher() override {
        if (thread_.joinable()) {
            uint64_t one = 1;
            while (::write(wake_, &one, sizeof one) < 0 && errno == EINTR) {
            }
            thread_.join();
        }
        if (wake_ >= 0) ::close(wake_);
        if (inotify_ >= 0) ::close(inotify_);
    }

    bool open(std::string& error) {
        inotify_ = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
        if (inotify_ < 0) return fail(error, "inotify would not start (" + errnoText(errno) + ")");
        wake_ = ::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
        if (wake_ < 0) return fail(error, "no eventfd to stop the watcher with (" + errnoText(errno) + ")");
        std::error_code ec;
        if (!std::filesystem::is_directory(dir_, ec)) return fail(error, dir_.string() + " is not a folder");
        std::set<std::string> ignored;
        int failure = watchTree("", ignored);
        if (failure == ENOSPC)
            return fail(error, "too many folders under " + dir_.string() + " to watch (fs.inotify.max_user_watches)");
        if (failure != 0 && folders_.empty()) return fail(error, "cannot watch " + dir_.string() + " (" + errnoText(failure) + ")");
        thread_ = std::thread([this] { run(); });
        return true;
    }

    std::vector<std::string> takeChanges() override {
        std::lock_guard<std::mutex> lock(mutex_);
        std::vector<std::string> out(changes_.begin(), changes_.end());
        changes_.clear();
        return out;
    }

    std::vector<std::string> takeNotes() override {
        std::lock_guard<std::mutex> lock(mutex_);
        return std::exchange(notes_, {});
    }

private:
    static bool fail(std::string& error, std::string why) {
        error = std::move(why);
        return false;
    }

    std::filesystem::path pathOf(const std::string& rel) const { return rel.empty() ? dir_ : dir_ / rel; }

    // Watches `rel` and the folders below it, putting their files into `files` (the files of a folder that
    // appears may be written before its watch is in place). The first failure's errno, or 0.
    int watchTree(const std::string& rel, std::set<std::string>& files) {
        uint32_t events = kFileEvents | IN_ONLYDIR | (rel.empty() ? IN_MOVE_SELF | IN_DELETE_SELF : 0);
        int wd = ::inotify_add_watch(inotify_, pathOf(rel).c_str(), events);
        if (wd < 0) return errno;
        // A folder renamed within the tree keeps its watch: the same number comes back for its new path.
        folders_[wd] = rel;
        int failure = 0;
        std::error_code ec;
        for (auto it = std::filesystem::directory_iterator(pathOf(rel), ec); !ec && it != std::filesystem::directory_iterator();
             it.increment(ec)) {
            std::string child = rel.empty() ? it->path().filename().string() : rel + "/" + it->path().filename().string();
            // Linked folders are not followed, as the resources' index does not follow them.
            std::error_code kind;
            if (it->is_symlink(kind)) {
                if (!it->is_directory(kind)) files.insert(child);
            } else if (it->is_directory(kind)) {
                if (int f = watchTree(child, files); f != 0 && failure == 0) failure = f;
            } else {
                files.insert(child);
            }
        }
        return failure;
    }

    // A folder moved away or removed: its watches go, and its own path tells what went with it.
    void forgetTree(const std::string& rel) {
        for (auto it = folders_.begin(); it != folders_.end();) {
            const std::string& path = it->second;
            if (path == rel || (path.size() > rel.size() && path.starts_with(rel) && path[rel.size()] == '/')) {
                ::inotify_rm_watch(inotify_, it->first);
                it = folders_.erase(it);
            } else {
                ++it;
            }
        }
    }

    // The folder at dir_ is not the one watched any more: its watches, and those below it, would report
    // a folder elsewhere under dir_'s names. Its folders are kept to be reported changed with the new one.
    void loseFolder() {
        for (const auto& [wd, rel] : folders_)
            if (!rel.empty() && rel.find('/') == std::string::npos) goneFolders_.insert(rel);
        for (const auto& [wd, rel] : folders_) ::inotify_rm_watch(inotify_, wd);
        folders_.clear();
        lost_ = true;
        note("the watched folder " + dir_.string() + " was moved or removed: watching its path for a new one");
    }

    // A folder at dir_ again: all of it is watched, and every file in it counts as changed.
    void watchAgain(std::set<std::string>& changes) {
        std::error_code ec;
        if (!std::filesystem::is_directory(dir_, ec)) return;
        std::set<std::string> files;
        watchTree("", files);
        if (std::none_of(folders_.begin(), folders_.end(), [](const auto& f) { return f.second.empty(); })) return;
        lost_ = false;
        changes.merge(files);
        changes.merge(goneFolders_);
        goneFolders_.clear();
        note("the watched folder " + dir_.string() + " was replaced: watching the new one");
    }

    void note(std::string text) {
        std::lock_guard<std::mutex> lock(mutex_);
        notes_.push_back(std::move(text));
    }

    void handle(const inotify_event& event, std::set<std::string>& changes) {
        if (event.mask & IN_Q_OVERFLOW) {
            // Events were lost: every file may have changed.
            if (!lost_) watchTree("", changes);
            return;
        }
        auto folder = folders_.find(event.wd);
        if (folder == folders_.end()) return;
        if (folder->second.empty() && (event.mask & kFolderGone)) return loseFolder();
        if (event.mask & IN_IGNORED) {
            folders_.erase(folder);
            return;
        }
        if (event.len == 0 || event.name[0] == '\0') return;
        std::string rel = folder->second.empty() ? std::string(event.name) : folder->second + "/" + event.name;
        if (event.mask & IN_ISDIR) {
            if (event.mask & (IN_CREATE | IN_MOVED_TO)) watchTree(rel, changes);
            if (event.mask & (IN_MOVED_FROM | IN_DELETE)) {
                forgetTree(rel);
                changes.insert(rel);
            }
            return;
        }
        changes.insert(rel);
    }

    void run() {
        alignas(inotify_event) char buffer[64 * 1024];
        pollfd fds[2] = {{inotify_, POLLIN, 0}, {wake_, POLLIN, 0}};
        for (;;) {
            fds[0].revents = fds[1].revents = 0;
            if (::poll(fds, 2, lost_ ? kLookAgainMs : -1) < 0) {
                if (errno == EINTR) continue;
                return;
            }
            if (fds[1].revents) return;
            std::set<std::string> changes;
            if (lost_) watchAgain(changes);
            if (!(fds[0].revents & POLLIN)) {
                if (fds[0].revents & (POLLERR | POLLHUP | POLLNVAL)) return;
                publish(changes);
                continue;
            }
            for (;;) {
                ssize_t got = ::read(inotify_, buffer, sizeof buffer);
                if (got < 0 && errno == EINTR) continue;
                if (got <= 0) break;  // EAGAIN: all read
                for (ssize_t at = 0; at < got;) {
                    const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
                    handle(*event, changes);
                    at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
                }
            }
            if (lost_) watchAgain(changes);  // a new folder may be there already when the old one's going is read
            publish(changes);
        }
    }

    void publish(std::set<std::string>& changes) {
        if (changes.empty()) return;
        std::lock_guard<std::mutex> lock(mutex_);
        changes_.merge(changes);
    }

    std::filesystem::path dir_;
    int inotify_ = -1;
    int wake_ = -1;
    std::unordered_map<int, std::string> folders_;  // watch -> folder under dir_ ("" for dir_); the thread's alone once it runs
    bool lost_ = false;                             // dir_ is not watched: the folder there went (the thread's)
    std::set<std::string> goneFolders_;             // the folders at the top of the one that went (the thread's)
    std::mutex mutex_;
    std::set<std::string> changes_;  // under mutex_
    std::vector<std::string> notes_;  // under mutex_
    std::thread thread_;
};

}  // namespace

std::unique_ptr<FileWatcher> makePlatformFileWatcher(const std::filesystem::path& dir, std::string& error) {
    auto watcher = std::make_unique<InotifyWatcher>(dir);
    if (!watcher->open(error)) return nullptr;
    return watcher;
}

}  // namespace tiga
