#pragma once
// The real headless driver as a child process in a folder of its own, fed commands
// through a pipe and read back through another, with the limits a test puts on it: a
// largest file it may write, another user to run as, and a signal to end it with.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace qf::test {

// Empty when user 65534 can run the driver in `folder` (or this is not root, so nobody
// else is asked to); otherwise why not, in words a test failure can show. A build under a
// private home folder is out of that user's reach, and the driver could not even start.
inline std::string WhyNobodyCannotRun(const std::filesystem::path& folder) {
  if (::geteuid() != 0) return {};
  const std::string program = QF_DRIVE_PATH, where = folder.string();
  const pid_t child = ::fork();
  if (child < 0) return "fork failed";
  if (child == 0) {
    if (::setgid(65534) != 0 || ::setuid(65534) != 0) ::_exit(1);
    if (::access(program.c_str(), X_OK) != 0) ::_exit(2);
    ::_exit(::access(where.c_str(), X_OK) != 0 ? 3 : 0);
  }
  int status = 0;
  while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  const int code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  if (code == 0) return {};
  if (code == 1) return "cannot become user 65534";
  if (code == 2)
    return "user 65534 cannot run " + program +
           ": the build lies where that user cannot reach it (a private home folder?); build in a folder "
           "every user can read, or run the tests as an ordinary user";
  return "user 65534 cannot enter " + where;
}

struct DriverLimits {
  rlim_t largestFile = RLIM_INFINITY;  // bytes; a write past it fails (EFBIG)
  bool diesPastLargestFile = false;    // SIGXFSZ left at its default: the write ends the process
  bool asNobody = false;               // when started by root: run as user and group 65534
};

class DriverProcess {
public:
  DriverProcess(const std::filesystem::path& folder, DriverLimits limits = {}, std::vector<std::string> args = {}) {
    int in[2], out[2];
    if (::pipe2(in, O_CLOEXEC) != 0 || ::pipe2(out, O_CLOEXEC) != 0) throw std::runtime_error("pipe");
    std::vector<std::string> words = {QF_DRIVE_PATH};
    words.insert(words.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);
    const std::string where = folder.string();
    ::signal(SIGPIPE, SIG_IGN);  // a driver that has ended must not end the test with it
    pid_ = ::fork();
    if (pid_ < 0) throw std::runtime_error("fork");
    if (pid_ == 0) {  // only async-signal-safe calls from here to exec
      ::dup2(in[0], 0);
      ::dup2(out[1], 1);
      if (::chdir(where.c_str()) != 0) ::_exit(126);
      const rlimit limit{limits.largestFile, limits.largestFile};
      if (limits.largestFile != RLIM_INFINITY && ::setrlimit(RLIMIT_FSIZE, &limit) != 0) ::_exit(126);
      ::signal(SIGPIPE, SIG_DFL);
      ::signal(SIGXFSZ, limits.diesPastLargestFile ? SIG_DFL : SIG_IGN);
      if (limits.asNobody && ::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) ::_exit(126);
      ::execv(argv[0], argv.data());
      ::_exit(127);
    }
    ::close(in[0]);
    ::close(out[1]);
    input_ = in[1];
    output_ = out[0];
  }
  ~DriverProcess() {
    if (running()) Kill(SIGKILL);
    CloseInput();
    if (output_ >= 0) ::close(output_);
  }
  DriverProcess(const DriverProcess&) = delete;
  DriverProcess& operator=(const DriverProcess&) = delete;

  bool running() const { return status_ < 0; }

  void Send(std::string_view lines) {
    while (!lines.empty() && input_ >= 0) {
      const ssize_t n = ::write(input_, lines.data(), lines.size());
      if (n <= 0) break;  // the driver has gone
      lines.remove_prefix(size_t(n));
    }
  }
  void CloseInput() {
    if (input_ >= 0) ::close(input_);
    input_ = -1;
  }

  // What it printed up to and including the line `marker` (have it "echo" one), or all it
  // printed once it ended or the time ran out.
  std::string Until(const std::string& marker, std::chrono::milliseconds patience = std::chrono::seconds(20)) {
    const auto deadline = std::chrono::steady_clock::now() + patience;
    const std::string line = marker + "\n";
    for (;;) {
      const size_t at = buffered_.find(line);
      if (at != std::string::npos && (at == 0 || buffered_[at - 1] == '\n')) {
        std::string taken = buffered_.substr(0, at + line.size());
        buffered_.erase(0, at + line.size());
        return taken;
      }
      const auto left =
          std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
      if (left.count() <= 0 || !ReadSome(int(left.count()))) return std::exchange(buffered_, {});
    }
  }
  // Everything it prints until it ends.
  std::string Rest() {
    while (ReadSome(20000)) {
    }
    return std::exchange(buffered_, {});
  }

  void Kill(int signal) {
    ::kill(pid_, signal);
    Wait();
  }
  // The exit code, or 128 + the signal that ended it.
  int Wait() {
    if (status_ < 0) {
      int raw = 0;
      while (::waitpid(pid_, &raw, 0) < 0 && errno == EINTR) {
      }
      status_ = WIFEXITED(raw) ? WEXITSTATUS(raw) : 128 + WTERMSIG(raw);
    }
    return status_;
  }

private:
  bool ReadSome(int milliseconds) {
    pollfd wanted{output_, POLLIN, 0};
    if (::poll(&wanted, 1, milliseconds) <= 0) return false;
    char chunk[4096];
    const ssize_t n = ::read(output_, chunk, sizeof chunk);
    if (n <= 0) return false;
    buffered_.append(chunk, size_t(n));
    return true;
  }

  pid_t pid_ = -1;
  int input_ = -1, output_ = -1;
  int status_ = -1;
  std::string buffered_;
};

struct DriverRun {
  int exitCode = -1;
  std::string out;
};

// A whole run: every command, the end of input, and what it printed.
inline DriverRun RunDriver(const std::filesystem::path& folder, std::string_view commands, DriverLimits limits = {}) {
  DriverProcess driver(folder, limits);
  driver.Send(commands);
  driver.CloseInput();
  std::string out = driver.Rest();
  return {driver.Wait(), std::move(out)};
}

}  // namespace qf::test
