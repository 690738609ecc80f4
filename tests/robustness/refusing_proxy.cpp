// An X display of its own that passes everything between its clients and a
// real X server, both ways, except the answer to one chosen request: the
// first window-property read (GetProperty) that a client makes after this
// tool is sent SIGUSR1 or SIGUSR2 is answered with an X error, BadMatch or
// BadAtom, in place of the server's reply. That is how a server that refuses
// a request of a healthy game looks to it. No Debian tool does this: xtrace
// and xscope show the protocol but change nothing, socat forwards bytes
// without reading them; and Xlib offers a client no way to have the server
// answer with an error, so the bytes are rewritten here.
//
// The display's number is chosen as an X server chooses its own: the first
// one from 400 on whose socket names and lock file no one holds (far above
// the numbers the tests' servers take from 0 up), a lock whose owner has
// died counting as free. It is written on standard output, "display N",
// then a line for every answer turned into an error.
//
// Usage: refusing_proxy SERVER_DISPLAY_NUMBER

#include <algorithm>
#include <array>
#include <cerrno>
#include <csignal>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <iostream>
#include <map>
#include <memory>
#include <poll.h>
#include <string>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#include <vector>

namespace {

constexpr std::uint8_t getProperty = 20;
constexpr std::uint8_t badAtom = 5;
constexpr std::uint8_t badMatch = 8;
constexpr std::size_t messageSize = 32;
constexpr int firstDisplay = 400;
constexpr int lastDisplay = 499;

// The error that the next property read gets; 0 while none is asked for.
volatile std::sig_atomic_t armedError = 0;
volatile std::sig_atomic_t stopping = 0;

void armBadMatch(int /*signal*/) {
    armedError = badMatch;
}

void armBadAtom(int /*signal*/) {
    armedError = badAtom;
}

void stop(int /*signal*/) {
    stopping = 1;
}

std::string socketPath(int display) {
    return "/tmp/.X11-unix/X" + std::to_string(display);
}

sockaddr_un unixAddress(const std::string& path, bool abstract) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // An abstract name starts with a zero byte and lives in no folder.
    const std::size_t offset = abstract ? 1 : 0;
    std::memcpy(address.sun_path + offset, path.data(), path.size());
    return address;
}

socklen_t addressLength(const std::string& path, bool abstract) {
    return static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + path.size() +
                                  (abstract ? 1 : 0));
}

int connectTo(const std::string& path, bool abstract) {
    const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    const sockaddr_un address = unixAddress(path, abstract);
    if (connect(fd, reinterpret_cast<const sockaddr*>(&address), addressLength(path, abstract)) !=
        0) {
        close(fd);
        return -1;
    }
    return fd;
}

// As Xlib reaches a local server: its abstract socket first, then its file.
int connectToServer(int display) {
    const int fd = connectTo(socketPath(display), true);
    return fd >= 0 ? fd : connectTo(socketPath(display), false);
}

int listenOn(const std::string& path, bool abstract) {
    const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    const sockaddr_un address = unixAddress(path, abstract);
    if (bind(fd, reinterpret_cast<const sockaddr*>(&address), addressLength(path, abstract)) != 0 ||
        listen(fd, 16) != 0) {
        close(fd);
        return -1;
    }
    return fd;
}

std::string lockPath(int display) {
    return "/tmp/.X" + std::to_string(display) + "-lock";
}

// The display this proxy holds: its lock file and both its sockets.
struct Display {
    int number = -1;
    std::vector<int> listening;
};

// The process id written in a display's lock file; 0 if it holds none yet
// (its owner may still be writing it).
pid_t lockOwner(int number) {
    std::ifstream lock(lockPath(number));
    long owner = 0;
    return lock >> owner && owner > 0 ? static_cast<pid_t>(owner) : 0;
}

// A proxy killed by a test's timeout, or by SIGKILL, leaves its lock file
// behind, and enough of them would hold every display. As X servers do, a
// lock whose owner no longer lives is taken over.
bool lockIsStale(int number) {
    const pid_t owner = lockOwner(number);
    return owner > 0 && kill(owner, 0) != 0 && errno == ESRCH;
}

int createLock(int number) {
    const auto create = [number] {
        return open(lockPath(number).c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0444);
    };
    const int lock = create();
    if (lock >= 0 || errno != EEXIST || !lockIsStale(number)) {
        return lock;
    }
    unlink(lockPath(number).c_str());
    return create();
}

bool take(int number, Display& display) {
    const int lock = createLock(number);
    if (lock < 0) {
        return false;
    }
    // The owner's process id, right-aligned in 10 characters, as X servers write it.
    const std::string pid =
        std::string(10 - std::to_string(getpid()).size(), ' ') + std::to_string(getpid()) + "\n";
    const bool written = write(lock, pid.data(), pid.size()) == static_cast<ssize_t>(pid.size());
    close(lock);
    const int abstract = listenOn(socketPath(number), true);
    const int file = written && abstract >= 0 ? listenOn(socketPath(number), false) : -1;
    if (file < 0) {
        if (abstract >= 0) {
            close(abstract);
        }
        unlink(lockPath(number).c_str());
        return false;
    }
    display = {number, {abstract, file}};
    return true;
}

void release(const Display& display) {
    unlink(socketPath(display.number).c_str());
    unlink(lockPath(display.number).c_str());
}

std::uint16_t read16(const std::string& bytes, std::size_t at) {
    return static_cast<std::uint16_t>(static_cast<std::uint8_t>(bytes[at]) |
                                      static_cast<std::uint8_t>(bytes[at + 1]) << 8U);
}

std::uint32_t read32(const std::string& bytes, std::size_t at) {
    return read16(bytes, at) | static_cast<std::uint32_t>(read16(bytes, at + 2)) << 16U;
}

std::size_t padded(std::size_t length) {
    return (length + 3) / 4 * 4;
}

// A property read whose answer is to be an error.
struct Refused {
    std::uint8_t error;
    std::uint32_t window;
};

// One client's connection and the server's connection made for it. Only
// little-endian clients are read, which every client on this machine is.
class Pair {
public:
    Pair(int client, int server) : client(client), server(server) {}
    ~Pair() {
        close(client);
        close(server);
    }
    Pair(const Pair&) = delete;
    Pair& operator=(const Pair&) = delete;

    const int client;
    const int server;

    // Reads the client's requests as they pass, counting them, and marks the
    // property read that is to be refused.
    void fromClient(const std::string& bytes) {
        requests += bytes;
        for (;;) {
            const std::size_t length = nextRequestLength();
            if (length == 0 || requests.size() < length) {
                return;
            }
            if (setUp) {
                ++sequence;
                markIfArmed();
            }
            setUp = true;
            requests.erase(0, length);
        }
    }

    // The server's bytes, as the client is to get them.
    std::string fromServer(const std::string& bytes) {
        answers += bytes;
        std::string out;
        for (;;) {
            const std::size_t length = nextAnswerLength();
            if (length == 0 || answers.size() < length) {
                return out;
            }
            out += answerAsSent(answers.substr(0, length));
            answered = true;
            answers.erase(0, length);
        }
    }

private:
    // The length of the request at the head of what has come, once its
    // header has; the connection's setup first.
    std::size_t nextRequestLength() const {
        if (!setUp) {
            return requests.size() < 12
                       ? 0
                       : 12 + padded(read16(requests, 6)) + padded(read16(requests, 8));
        }
        if (requests.size() < 4) {
            return 0;
        }
        const std::size_t units = read16(requests, 2);
        if (units != 0) {
            return units * 4;
        }
        // A big request gives its length in the next four bytes.
        return requests.size() < 8 ? 0 : static_cast<std::size_t>(read32(requests, 4)) * 4;
    }

    void markIfArmed() {
        if (static_cast<std::uint8_t>(requests[0]) != getProperty || armedError == 0) {
            return;
        }
        refused[static_cast<std::uint16_t>(sequence)] = {static_cast<std::uint8_t>(armedError),
                                                         read32(requests, 4)};
        armedError = 0;
    }

    std::size_t nextAnswerLength() const {
        if (!answered) {
            return answers.size() < 8 ? 0 : 8 + static_cast<std::size_t>(read16(answers, 6)) * 4;
        }
        if (answers.size() < messageSize) {
            return 0;
        }
        // A reply, and an extension's long event, carry more after their 32 bytes.
        constexpr std::uint8_t reply = 1;
        constexpr std::uint8_t genericEvent = 35;
        const auto type = static_cast<std::uint8_t>(answers[0] & 0x7f);
        return type == reply || type == genericEvent
                   ? messageSize + static_cast<std::size_t>(read32(answers, 4)) * 4
                   : messageSize;
    }

    std::string answerAsSent(const std::string& answer) {
        constexpr char reply = 1;
        if (!answered || answer[0] != reply) {
            return answer;
        }
        const auto found = refused.find(read16(answer, 2));
        if (found == refused.end()) {
            return answer;
        }
        const Refused refusal = found->second;
        refused.erase(found);
        std::string error(messageSize, '\0');
        error[1] = static_cast<char>(refusal.error);
        error[2] = answer[2];
        error[3] = answer[3];
        for (std::size_t i = 0; i < 4; ++i) {
            error[4 + i] = static_cast<char>(refusal.window >> (8 * i));
        }
        error[10] = static_cast<char>(getProperty);
        std::cout << "answered the property read " << read16(answer, 2) << " of window 0x"
                  << std::hex << refusal.window << std::dec << " with X error "
                  << static_cast<int>(refusal.error) << std::endl;
        return error;
    }

    std::string requests;
    std::string answers;
    bool setUp = false;
    bool answered = false;
    std::uint32_t sequence = 0;
    std::map<std::uint16_t, Refused> refused;
};

bool writeAll(int fd, const std::string& bytes) {
    std::size_t sent = 0;
    while (sent < bytes.size()) {
        const ssize_t n = write(fd, bytes.data() + sent, bytes.size() - sent);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            return false;
        }
        sent += static_cast<std::size_t>(n);
    }
    return true;
}

// Passes what one end sent on; false once either end has gone.
bool pass(Pair& pair, int from) {
    std::array<char, 65536> buffer{};
    const ssize_t n = read(from, buffer.data(), buffer.size());
    if (n < 0 && errno == EINTR) {
        return true;
    }
    if (n <= 0) {
        return false;
    }
    const std::string bytes(buffer.data(), static_cast<std::size_t>(n));
    if (from == pair.client) {
        pair.fromClient(bytes);
        return writeAll(pair.server, bytes);
    }
    return writeAll(pair.client, pair.fromServer(bytes));
}

// The signals that stop the proxy stay blocked but while it waits, so that
// one sent after the loop's look at `stopping` ends the wait rather than
// coming in just before it and leaving the proxy waiting for ever.
sigset_t blockStopSignals() {
    sigset_t stops;
    sigemptyset(&stops);
    sigaddset(&stops, SIGTERM);
    sigaddset(&stops, SIGINT);
    sigset_t before;
    sigprocmask(SIG_BLOCK, &stops, &before);
    return before;
}

void serve(const Display& display, int serverDisplay, const sigset_t& whileWaiting) {
    std::vector<std::unique_ptr<Pair>> pairs;
    while (stopping == 0) {
        std::vector<pollfd> watched;
        for (const int fd : display.listening) {
            watched.push_back({fd, POLLIN, 0});
        }
        for (const auto& pair : pairs) {
            watched.push_back({pair->client, POLLIN, 0});
            watched.push_back({pair->server, POLLIN, 0});
        }
        if (ppoll(watched.data(), watched.size(), nullptr, &whileWaiting) < 0) {
            continue;
        }
        std::vector<int> gone;
        for (const pollfd& ready : watched) {
            if (ready.revents == 0) {
                continue;
            }
            if (ready.fd == display.listening[0] || ready.fd == display.listening[1]) {
                const int client = accept4(ready.fd, nullptr, nullptr, SOCK_CLOEXEC);
                const int server = client >= 0 ? connectToServer(serverDisplay) : -1;
                if (server >= 0) {
                    pairs.push_back(std::make_unique<Pair>(client, server));
                } else if (client >= 0) {
                    close(client);
                }
                continue;
            }
            for (const auto& pair : pairs) {
                if ((ready.fd == pair->client || ready.fd == pair->server) &&
                    !pass(*pair, ready.fd)) {
                    gone.push_back(pair->client);
                }
            }
        }
        for (const int client : gone) {
            pairs.erase(
                std::remove_if(pairs.begin(), pairs.end(),
                               [client](const auto& pair) { return pair->client == client; }),
                pairs.end());
        }
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: refusing_proxy SERVER_DISPLAY_NUMBER\n";
        return 2;
    }
    const int serverDisplay = std::stoi(argv[1]);
    // From the start, so that a stop sent while the display is taken waits
    // for the loop and the display is let go.
    const sigset_t whileWaiting = blockStopSignals();
    Display display;
    for (int number = firstDisplay; number <= lastDisplay && display.number < 0; ++number) {
        take(number, display);
    }
    if (display.number < 0) {
        std::cerr << "refusing_proxy: no display free from " << firstDisplay << " to "
                  << lastDisplay << "\n";
        return 1;
    }
    struct sigaction action {};
    action.sa_handler = armBadMatch;
    sigaction(SIGUSR1, &action, nullptr);
    action.sa_handler = armBadAtom;
    sigaction(SIGUSR2, &action, nullptr);
    action.sa_handler = stop;
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGINT, &action, nullptr);
    std::signal(SIGPIPE, SIG_IGN);
    std::cout << "display " << display.number << std::endl;
    serve(display, serverDisplay, whileWaiting);
    release(display);
    return 0;
}
