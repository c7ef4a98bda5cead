/*
 * Runs a Python HTTPS server as a child process and steers it through a temporary folder and two
 * pipes. The constructor makes the folder, starts the child and waits for a line with its address;
 * if that fails, running() is false and startError() says why. Files, misbehaviour rules and the
 * request log all pass through the folder, so they can change while the server runs. The
 * destructor ends the process before it deletes the folder.
 */
#pragma once

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

// posix_spawn takes the environment explicitly, and POSIX leaves this declaration to the program.
extern char** environ;

// tools/web/test_server.py run for one test: a local HTTPS server with a self-signed certificate
// made at start, serving the files put() into its folder and misbehaving on request. The server
// stops with this object, and also if the test process dies (it watches its standard input).
class TestHttpsServer {
public:
    // certificate: "good", "untrusted" (the server shows a certificate caFile() does not hold)
    // or "wrong-host" (caFile() holds it, but it names another host).
    explicit TestHttpsServer(const std::string& certificate = "good") {
        std::random_device rd;
        // The random number keeps the folders of tests running at the same time apart.
        base_ = std::filesystem::temp_directory_path() / ("marrowmere-https-" + std::to_string(rd()));
        std::filesystem::create_directories(base_ / "files");
        start(certificate);
    }
    // The error code overload keeps a failed deletion from throwing out of the destructor.
    ~TestHttpsServer() {
        stop();
        std::error_code ec;
        std::filesystem::remove_all(base_, ec);
    }
    // A copy would stop the same process and close the same descriptors a second time.
    TestHttpsServer(const TestHttpsServer&) = delete;
    TestHttpsServer& operator=(const TestHttpsServer&) = delete;

    // The address is set once the ready line has arrived, and stop() clears the process id, so
    // both are needed.
    bool running() const { return pid_ > 0 && !url_.empty(); }
    const std::string& url() const { return url_; } // "https://127.0.0.1:PORT/"
    std::string caFile() const { return (base_ / "ca.pem").string(); }
    const std::string& startError() const { return error_; }

    // A file served at `path` ("/MarrowmereConnection/...").
    void put(const std::string& path, const std::string& bytes) {
        // relative_path() drops the leading slash. Joined as it is, an absolute path would replace
        // the base folder.
        const auto file = base_ / "files" / std::filesystem::path(path).relative_path();
        std::filesystem::create_directories(file.parent_path());
        writeAtomically(file, bytes);
    }
    // Removing a file that is not there is no error.
    void remove(const std::string& path) {
        std::error_code ec;
        std::filesystem::remove(base_ / "files" / std::filesystem::path(path).relative_path(), ec);
    }
    // Misbehaviour per path ("*": all): "error:500", "reset", "hang", "slow:1.5", "huge", "huge-chunked".
    void misbehave(const std::vector<std::pair<std::string, std::string>>& rules) {
        // The JSON is put together without escaping, so paths and modes must not hold quotes or
        // backslashes. One rule gives {"*":"hang"}.
        std::string json = "{";
        for (const auto& [path, mode] : rules) {
            if (json.size() > 1) json += ",";
            json += "\"" + path + "\":\"" + mode + "\"";
        }
        writeAtomically(base_ / "files" / "misbehave.json", json + "}");
    }
    void behave() { misbehave({}); }
    // The paths requested so far, in order.
    std::vector<std::string> requests() const {
        std::vector<std::string> lines;
        // If there is no log yet, the stream does not open and the list is empty.
        std::ifstream in(base_ / "files" / "requests.log");
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        return lines;
    }

    void stop() {
        // Makes a second call harmless, as when the destructor follows an explicit stop().
        if (pid_ <= 0) return;
        ::kill(pid_, SIGTERM);
        closeFd(stdin_);
        int status = 0;
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        // waitpid returns 0 while the child still runs. After five seconds it is killed and waited
        // for, so no zombie is left.
        while (::waitpid(pid_, &status, WNOHANG) == 0) {
            if (std::chrono::steady_clock::now() > until) {
                ::kill(pid_, SIGKILL);
                ::waitpid(pid_, &status, 0);
                break;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        pid_ = -1;
        // The read end stays open until the child has ended, so its last output does not meet a
        // closed pipe.
        closeFd(stdout_);
    }

private:
    void start(const std::string& certificate) {
        int in[2], out[2];
        // Close-on-exec keeps these ends out of other child processes. A copy of the write end
        // held elsewhere would keep the server from seeing its input end. The duplicates made as 0
        // and 1 do not carry the flag.
        if (::pipe2(in, O_CLOEXEC) != 0 || ::pipe2(out, O_CLOEXEC) != 0) {
            error_ = "no pipes";
            return;
        }
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, in[0], 0);
        posix_spawn_file_actions_adddup2(&actions, out[1], 1);
        const std::string python = MARROWMERE_PYTHON;
        const std::string script = std::string(MARROWMERE_TOOLS_DIR) + "/web/test_server.py";
        const std::string root = (base_ / "files").string(), ca = caFile();
        std::vector<std::string> args = {python, script, "--root", root, "--ca-out", ca,
                                         "--certificate", certificate, "--exit-with-stdin"};
        // These pointers lead into the strings of args, which must stay unchanged until the spawn.
        // The list has to end with a null pointer.
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        const int spawned = posix_spawn(&pid_, python.c_str(), &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        ::close(in[0]);
        ::close(out[1]);
        // The child's ends are closed on this side, so a read reports the end of the output if the
        // server dies.
        stdin_ = in[1];
        stdout_ = out[0];
        // posix_spawn returns the error number itself. The id goes back to -1 so that stop() does
        // not signal an unrelated process.
        if (spawned != 0) {
            pid_ = -1;
            error_ = "could not start " + python;
            return;
        }
        // The ready line, within a generous time (the certificate is made first).
        std::string line;
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (line.find('\n') == std::string::npos && std::chrono::steady_clock::now() < until) {
            // Waiting 100 ms at a time lets the loop check its deadline even when nothing arrives.
            // The line may come in several pieces, so they are collected until a newline.
            pollfd p{stdout_, POLLIN, 0};
            if (::poll(&p, 1, 100) <= 0) continue;
            char buffer[256];
            const ssize_t n = ::read(stdout_, buffer, sizeof buffer);
            if (n <= 0) break;
            line.append(buffer, static_cast<std::size_t>(n));
        }
        const std::string prefix = "ready ";
        // rfind with position 0 tests whether the line begins with the prefix.
        if (line.rfind(prefix, 0) != 0 || line.find('\n') == std::string::npos) {
            error_ = "the test server did not start: '" + line + "'";
            stop();
            return;
        }
        // The address is what stands between the six characters of the prefix and the newline.
        url_ = line.substr(prefix.size(), line.find('\n') - prefix.size());
    }

    // Writes beside the target and then renames, so the server sees the old file or the complete
    // new one. The inner block closes the stream before the rename, which puts all bytes in the
    // file first.
    static void writeAtomically(const std::filesystem::path& file, const std::string& bytes) {
        const auto temporary = file.string() + ".part";
        {
            std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
            out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        }
        std::filesystem::rename(temporary, file);
    }
    // Resetting the variable makes a repeated close do nothing, even if the system has given the
    // number to another file since.
    static void closeFd(int& fd) {
        if (fd >= 0) ::close(fd);
        fd = -1;
    }

    std::filesystem::path base_;
    std::string url_;
    std::string error_;
    pid_t pid_ = -1;
    int stdin_ = -1;
    int stdout_ = -1;
};
