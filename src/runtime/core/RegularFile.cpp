/*
 * Reads a whole file into memory after making sure that it is a regular one, and turns each
 * failure into a phrase in Contents rather than an exception. The path is checked before it is
 * opened and the descriptor again afterwards, so the file that was checked last is the one that is
 * read. Size is tested both before and during the reading.
 */
#include "runtime/core/RegularFile.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace rt {

namespace {

std::string kindOfMode(mode_t mode) {
    if (S_ISREG(mode)) return "";
    if (S_ISDIR(mode)) return "a directory";
    if (S_ISFIFO(mode)) return "a named pipe (FIFO)";
    if (S_ISSOCK(mode)) return "a socket";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
    return "not a regular file";
}

std::string notRegular(mode_t mode) {
    std::string kind = kindOfMode(mode);
    // The phrase follows a file name: "is a directory, not a regular file", but plain "is not a
    // regular file" for a kind without a name of its own.
    return kind.rfind("not ", 0) == 0 ? "is " + kind : "is " + kind + ", not a regular file";
}

} // namespace

// Follows links. A path that cannot be examined also gives an empty string, so empty does not
// prove that a file is there.
std::string RegularFile::kindOf(const std::filesystem::path& file) {
    struct stat st {};
    if (::stat(file.c_str(), &st) != 0) return "";
    return kindOfMode(st.st_mode);
}

RegularFile::Contents RegularFile::read(const std::filesystem::path& file, size_t maxBytes) {
    Contents c;
    struct stat st {};
    if (::stat(file.c_str(), &st) != 0) {
        // Only these two errors mean absent. Others, such as a folder without search permission,
        // set exists along with a problem, so callers can tell an unreadable file from a missing
        // one.
        if (errno == ENOENT || errno == ENOTDIR) return c;
        c.exists = true;
        c.problem = std::string("cannot be read: ") + std::strerror(errno);
        return c;
    }
    c.exists = true;
    if (!S_ISREG(st.st_mode)) {
        c.problem = notRegular(st.st_mode);
        return c;
    }
    // Non-blocking and checked again once open: the file may have been swapped for a pipe meanwhile.
    int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        c.problem = std::string("cannot be read: ") + std::strerror(errno);
        return c;
    }
    if (::fstat(fd, &st) != 0) {
        c.problem = std::string("cannot be read: ") + std::strerror(errno);
        ::close(fd);
        return c;
    }
    if (!S_ISREG(st.st_mode)) {
        c.problem = notRegular(st.st_mode);
        ::close(fd);
        return c;
    }
    const std::string tooBig = "is larger than " + std::to_string(maxBytes) + " bytes";
    if (static_cast<uint64_t>(st.st_size) > maxBytes) {
        c.problem = tooBig;
        ::close(fd);
        return c;
    }
    char buf[65536];
    for (;;) {
        ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            c.problem = std::string("cannot be read: ") + std::strerror(errno);
            c.text.clear();
            break;
        }
        if (n == 0) break;
        c.text.append(buf, static_cast<size_t>(n));
        // With a limit of 100, 100 bytes pass and 101 do not. Text is cleared on failure so that
        // no caller gets part of a file.
        if (c.text.size() > maxBytes) { // it grew while it was read
            c.problem = tooBig;
            c.text.clear();
            break;
        }
    }
    ::close(fd);
    return c;
}

} // namespace rt
