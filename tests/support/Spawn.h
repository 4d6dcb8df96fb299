/*
 * A child process is started with posix_spawn, its stdout and stderr redirected to numbered files,
 * and those files are read back as strings. Process owns the child from its constructor until
 * wait() has collected it, or until its destructor kills it. run() does the whole cycle in one
 * call: spawn, wait, then read both files. TempDir gives such a run a folder to work in, and Env
 * changes the variables the child inherits.
 */
#pragma once
// Runs a program without a shell, with its output captured, for tests that drive the marksman binary.
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace hosttest {

namespace fs = std::filesystem;

// A file that can't be opened reads as an empty string, the same as an empty file.
inline std::string readFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// A fresh folder, removed with everything in it when the test ends.
class TempDir {
  public:
    TempDir() {
        // mkdtemp writes the chosen name over the X's, so it needs a mutable buffer, which path_
        // then copies.
        std::string tmpl = (fs::temp_directory_path() / "marksman-host-XXXXXX").string();
        if (!mkdtemp(tmpl.data())) throw std::runtime_error("mkdtemp failed");
        path_ = tmpl;
    }
    ~TempDir() {
        std::error_code ec;
        // The error_code overload keeps a failed removal from throwing out of the destructor.
        fs::remove_all(path_, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const fs::path& path() const { return path_; }
    fs::path operator/(const std::string& s) const { return path_ / s; }

  private:
    fs::path path_;
};

struct Env {
    std::vector<std::string> set;   // NAME=value, replacing any inherited NAME
    std::vector<std::string> unset; // names to drop
};

// Entries of `set` go in last and unfiltered, so a name in both lists ends up set. With set
// {"HOME=/x"}, the inherited HOME is dropped and "HOME=/x" is appended.
inline std::vector<std::string> environment(const Env& env) {
    std::vector<std::string> out;
    for (char** e = environ; *e; ++e) {
        std::string kv = *e;
        std::string name = kv.substr(0, kv.find('='));
        bool drop = false;
        for (const auto& u : env.unset)
            drop = drop || u == name;
        for (const auto& s : env.set)
            drop = drop || s.substr(0, s.find('=')) == name;
        if (!drop) out.push_back(kv);
    }
    out.insert(out.end(), env.set.begin(), env.set.end());
    return out;
}

class Process {
  public:
    // Starts `args[0]` (a path) in `cwd`; stdout and stderr go to files in `outDir`.
    Process(const std::vector<std::string>& args, const fs::path& cwd, const fs::path& outDir,
            const Env& env = {})
        : out_(outDir / ("stdout-" + std::to_string(counter()))),
          err_(outDir / ("stderr-" + std::to_string(counter()))) {
        // Raised only after both names are built, so the two files of one child share a number and
        // the next child gets new ones.
        ++counter();
        posix_spawn_file_actions_t fa;
        posix_spawn_file_actions_init(&fa);
        posix_spawn_file_actions_addopen(&fa, 1, out_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        posix_spawn_file_actions_addopen(&fa, 2, err_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        // The redirections come before this, so a relative `outDir` is resolved against the
        // parent's folder, not `cwd`.
        posix_spawn_file_actions_addchdir_np(&fa, cwd.c_str());
        std::vector<char*> argv;
        for (const auto& a : args)
            argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        // envp points into these strings, so envs must be complete before the pointers are taken
        // and must live until the spawn.
        auto envs = environment(env);
        std::vector<char*> envp;
        for (auto& e : envs)
            envp.push_back(e.data());
        envp.push_back(nullptr);
        if (posix_spawn(&pid_, args[0].c_str(), &fa, nullptr, argv.data(), envp.data()) != 0) pid_ = -1;
        posix_spawn_file_actions_destroy(&fa);
    }
    ~Process() {
        // Once wait() has reaped the child, its pid may belong to another process, so it must not
        // be signalled.
        if (pid_ > 0 && !done_) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
    }
    Process(const Process&) = delete;
    Process& operator=(const Process&) = delete;

    bool started() const { return pid_ > 0; }
    pid_t pid() const { return pid_; }
    // The exit status; -1 if it did not start, 128 + signal if it was killed, -2 on timeout (then killed).
    // The default is generous: a sanitizer build on a busy machine runs many times slower.
    int wait(std::chrono::seconds timeout = std::chrono::seconds(480)) {
        if (pid_ <= 0) return -1;
        // A second call returns the stored result, as a child can be reaped only once.
        if (done_) return status_;
        auto until = std::chrono::steady_clock::now() + timeout;
        int st = 0;
        while (waitpid(pid_, &st, WNOHANG) == 0) {
            if (std::chrono::steady_clock::now() > until) {
                kill(pid_, SIGKILL);
                // Reaps the killed child so that no zombie is left.
                waitpid(pid_, &st, 0);
                done_ = true;
                return status_ = -2;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        done_ = true;
        // Exit code 3 gives 3; death by SIGKILL (9) gives 137.
        status_ = WIFEXITED(st) ? WEXITSTATUS(st) : 128 + WTERMSIG(st);
        return status_;
    }
    std::string out() const { return readFile(out_); }
    std::string err() const { return readFile(err_); }

  private:
    static int& counter() {
        static int n = 0;
        return n;
    }
    fs::path out_, err_;
    pid_t pid_ = -1;
    bool done_ = false;
    int status_ = 0;
};

struct Ran {
    int status;
    std::string out, err;
};

// The output files land in `cwd`, beside whatever the program writes there.
inline Ran run(const std::vector<std::string>& args, const fs::path& cwd, const Env& env = {}) {
    Process p(args, cwd, cwd, env);
    int st = p.wait();
    return {st, p.out(), p.err()};
}

} // namespace hosttest
