// The sample game's tour as `make run` shows it, on the packed sample: the screen, the world,
// the echo connection with the session key on and the restart, read from the client's log, and
// both pictures written and not blank.
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "ClientRun.h"
#include "platform/engine/assets/Texture2D.h"
#include "platform/engine/core/FrameStepper.h"
#include "support/TestFiles.h"

namespace fs = std::filesystem;

namespace {

// A loopback server speaking the game connection's framing (a 4-byte little-endian length,
// then the message). It keeps the session key a client announces (FF FF 00 00 and 256 key
// bytes) and sends every other frame back unchanged, so the client must undo its own key.
class EchoServer {
public:
    struct Connection {
        std::vector<uint8_t> pending;
        std::vector<uint8_t> key;
        std::vector<std::vector<uint8_t>> messages;  // as they arrived, still keyed
    };

    EchoServer() {
        listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
        int one = 1;
        ::setsockopt(listener_, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        if (::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || ::listen(listener_, 8) != 0)
            throw std::runtime_error("echo server cannot listen");
        socklen_t size = sizeof address;
        ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &size);
        port_ = ntohs(address.sin_port);
        thread_ = std::thread([this] { Serve(); });
    }
    ~EchoServer() {
        stop_ = true;
        thread_.join();
        for (auto& [fd, c] : open_) ::close(fd);
        ::close(listener_);
    }
    int Port() const { return port_; }
    // Every connection the server saw, in the order they came.
    std::vector<Connection> Connections() {
        std::lock_guard<std::mutex> lock(mutex_);
        return done_;
    }

private:
    void Serve() {
        while (!stop_) {
            std::vector<pollfd> fds{{listener_, POLLIN, 0}};
            for (auto& [fd, c] : open_) fds.push_back({fd, POLLIN, 0});
            if (::poll(fds.data(), fds.size(), 50) <= 0) continue;
            if (fds[0].revents & POLLIN) {
                int fd = ::accept(listener_, nullptr, nullptr);
                if (fd >= 0) {
                    std::lock_guard<std::mutex> lock(mutex_);
                    open_[fd] = done_.size();
                    done_.emplace_back();
                }
            }
            for (size_t i = 1; i < fds.size(); ++i) {
                if (!(fds[i].revents & (POLLIN | POLLHUP | POLLERR))) continue;
                uint8_t chunk[4096];
                ssize_t got = ::recv(fds[i].fd, chunk, sizeof chunk, 0);
                if (got <= 0) {
                    ::close(fds[i].fd);
                    open_.erase(fds[i].fd);
                    continue;
                }
                Read(fds[i].fd, chunk, static_cast<size_t>(got));
            }
        }
    }
    void Read(int fd, const uint8_t* bytes, size_t n) {
        std::lock_guard<std::mutex> lock(mutex_);
        Connection& c = done_[open_[fd]];
        c.pending.insert(c.pending.end(), bytes, bytes + n);
        while (c.pending.size() >= 4) {
            uint32_t length = c.pending[0] | c.pending[1] << 8 | c.pending[2] << 16 | uint32_t(c.pending[3]) << 24;
            if (c.pending.size() < 4 + length) break;
            std::vector<uint8_t> frame(c.pending.begin(), c.pending.begin() + 4 + length);
            c.pending.erase(c.pending.begin(), c.pending.begin() + 4 + length);
            if (length == 260 && frame[4] == 0xFF && frame[5] == 0xFF && frame[6] == 0 && frame[7] == 0) {
                c.key.assign(frame.begin() + 8, frame.end());
                continue;
            }
            c.messages.emplace_back(frame.begin() + 4, frame.end());
            size_t sent = 0;
            while (sent < frame.size()) {
                ssize_t w = ::send(fd, frame.data() + sent, frame.size() - sent, MSG_NOSIGNAL);
                if (w <= 0) break;
                sent += static_cast<size_t>(w);
            }
        }
    }

    int listener_ = -1;
    int port_ = 0;
    std::atomic<bool> stop_{false};
    std::thread thread_;
    std::mutex mutex_;
    std::map<int, size_t> open_;  // socket -> index in done_
    std::vector<Connection> done_;
};

// Frames enough for the tour's restart and second start, at 3 frames a second.
constexpr int kTourFrames = 36;

// Distinct colours of a picture, counted on a coarse grid: a blank or one-colour picture has one.
size_t DistinctColours(const fs::path& png, int& width, int& height) {
    Zemble::FrameStepper frames;
    Zemble::Texture2D image(1, 1);
    if (!image.LoadImage(testsupport::ReadBytes(png))) return 0;
    width = image.width();
    height = image.height();
    std::set<uint32_t> colours;
    for (int y = 0; y < height; y += 8)
        for (int x = 0; x < width; x += 8) {
            Zemble::Color c = image.GetPixel(x, y);
            colours.insert(uint32_t(c.r * 31) << 10 | uint32_t(c.g * 31) << 5 | uint32_t(c.b * 31));
        }
    return colours.size();
}

} // namespace

TEST(SampleTour, ShowsEveryStepRestartsAndWritesBothPictures) {
    clienttest::ClientRun client("sample_tour");
    const std::string pack = std::string(HOST_BINARY_DIR) + "/bin/bundle-packer " + std::string(HOST_SOURCE_DIR) + "/samples/game '" +
                             (client.dir / "StreamingAssets").string() + "' > /dev/null";
    ASSERT_EQ(std::system(pack.c_str()), 0);

    EchoServer server;
    const std::string address = "127.0.0.1:" + std::to_string(server.Port());
    ::setenv("SAMPLE_SERVER", address.c_str(), 1);
    ::setenv("SAMPLE_RESTART_AFTER", "1", 1);
    // The tour restarts after real seconds and its world runs on game time. At 3 frames a second
    // every build's frame is a third of a second of game time (the engine's longest step), so
    // the same frames reach the second start in the optimised build, whose frames are quick
    // and paced, and in the sanitizer builds, whose painted frames take up to a second.
    const int status = client.Run("--frames " + std::to_string(kTourFrames) + " --fps 3 --development --frame-snapshot frame.png --gui-snapshot gui.png");
    ::unsetenv("SAMPLE_SERVER");
    ::unsetenv("SAMPLE_RESTART_AFTER");
    const std::string log = testsupport::ReadText(client.dir / "out.txt");
    ASSERT_EQ(status, 0) << log;

    // Each step's line, in the order the tour reaches them.
    size_t at = 0;
    for (const std::string& line : std::vector<std::string>{"[sample] game starting;",
                             "[sample] asset pipeline running: the texture pool loaded sample/art:icon.png",
                             "[sample] ui: screen \"TourScreen(Clone)\" made from the template sample/ui:screen.prefab",
                             "[sample] ui: variable table set: score text and icon sample/ui:star.png",
                             "[sample] ui: joystick ready",
                             "[sample] world: scene \"World(Clone)\" made from the template sample/showcase:world.prefab with 32 walls",
                             "[sample] world: walk map 16 x 16 loaded: true",
                             "[sample] world: GridFindWay found a way with",
                             "[sample] world: camera rig follows the hero",
                             "[sample] restart: GameRoot.Restart ",
                             "[sample] GameStop: the host is restarting the game",
                             "[sample] game starting again after the restart",
                             "[sample] restart: the game came up again",
                             "[sample] ui: language German: title \"Rundgang durch den Host\"",
                             "Host stopping after " + std::to_string(kTourFrames) + " frames"}) {
        size_t found = log.find(line, at);
        ASSERT_NE(found, std::string::npos) << "missing after offset " << at << ": " << line << "\n" << log;
        at = found;
    }
    // Lines whose place among the others is not fixed (the first start's).
    for (const char* line : {"[sample] ui: language English: title \"Takrel host tour\", button \"Tap me\"",
                             "[sample] ui: list view holds 50 cells from Lua; cells ",
                             "[sample] ui: button clicked (1)",
                             "[sample] world: hero has an ActorRender",
                             "[sample] world: sun at",
                             "[sample] net: connected to " ,
                             "[sample] net: 3 messages sent with the session key on",
                             "[sample] net: echo 3 of 3: \"hello 3\" (9 bytes)"})
        EXPECT_NE(log.find(line), std::string::npos) << line << "\n" << log;
    EXPECT_EQ(log.find("Lua error"), std::string::npos) << log;
    // The star is packed as a sprite; a load the restart cuts is not blamed on its type.
    EXPECT_EQ(log.find("is not a Sprite"), std::string::npos) << log;
    // Every component type the client links is reachable by its name.
    EXPECT_EQ(log.find("registered twice"), std::string::npos) << log;

    // The first start's connection (the restart waits for its echoes) carried its messages under
    // the key it announced; the second start connects again.
    std::vector<EchoServer::Connection> connections = server.Connections();
    ASSERT_EQ(connections.size(), 2u);
    const EchoServer::Connection& c = connections[0];
    ASSERT_EQ(c.key.size(), 256u);
    ASSERT_EQ(c.messages.size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        std::vector<uint8_t> plain = c.messages[i];
        for (size_t b = 0; b < plain.size(); ++b) plain[b] ^= c.key[b % 256];
        const std::string expected = std::string(1, char(i + 1)) + std::string(1, '\0') + "hello " + std::to_string(i + 1);
        EXPECT_EQ(std::string(plain.begin(), plain.end()), expected);
        EXPECT_NE(c.messages[i], std::vector<uint8_t>(expected.begin(), expected.end()));
    }

    for (const char* picture : {"frame.png", "gui.png"}) {
        int width = 0, height = 0;
        EXPECT_GT(DistinctColours(client.dir / picture, width, height), 6u) << picture;
        EXPECT_EQ(width, 1280) << picture;
        EXPECT_EQ(height, 720) << picture;
    }
    // The frame shows the screen's canvases over the world: where the GUI picture has UI
    // (anything but its plain background), the frame picture has the same colour.
    Zemble::FrameStepper frames;
    Zemble::Texture2D frame(1, 1), gui(1, 1);
    ASSERT_TRUE(frame.LoadImage(testsupport::ReadBytes(client.dir / "frame.png")));
    ASSERT_TRUE(gui.LoadImage(testsupport::ReadBytes(client.dir / "gui.png")));
    const Zemble::Color background(0.08f, 0.09f, 0.11f, 1);  // what the GUI picture paints the canvases over
    auto near = [](const Zemble::Color& a, const Zemble::Color& b) {
        return std::abs(a.r - b.r) < 0.02f && std::abs(a.g - b.g) < 0.02f && std::abs(a.b - b.b) < 0.02f;
    };
    int ui = 0, shown = 0;
    for (int y = 0; y < gui.height(); y += 4)
        for (int x = 0; x < gui.width(); x += 4) {
            const Zemble::Color g = gui.GetPixel(x, y);
            if (near(g, background)) continue;
            ++ui;
            shown += near(g, frame.GetPixel(x, y));
        }
    ASSERT_GT(ui, 100);
    // Translucent panels blend with the world in the frame and with the plain background in
    // the GUI picture, so only the opaque part matches; without the canvases almost none would.
    EXPECT_GT(shown, ui / 2) << shown << " of " << ui << " UI pixels in the frame";
}

// A restart back to the language already in use changes nothing in the localisation service and
// tells no listener; the screen of the second start still shows the texts of that language.
TEST(SampleTour, ARestartBackToTheSameLanguageShowsItsTexts) {
    clienttest::ClientRun client("sample_tour_same_language");
    const std::string pack = std::string(HOST_BINARY_DIR) + "/bin/bundle-packer " + std::string(HOST_SOURCE_DIR) + "/samples/game '" +
                             (client.dir / "StreamingAssets").string() + "' > /dev/null";
    ASSERT_EQ(std::system(pack.c_str()), 0);
    ::setenv("SAMPLE_RESTART_AFTER", "1", 1);
    ::setenv("SAMPLE_RESTART_LANGUAGE", "English", 1);
    // Nothing here reads a picture: the frames are not painted.
    const int status = client.Run("--frames " + std::to_string(kTourFrames) + " --fps 3 --development --no-paint");
    ::unsetenv("SAMPLE_RESTART_AFTER");
    ::unsetenv("SAMPLE_RESTART_LANGUAGE");
    const std::string log = testsupport::ReadText(client.dir / "out.txt");
    ASSERT_EQ(status, 0) << log;
    const std::string english = "[sample] ui: language English: title \"Takrel host tour\", button \"Tap me\"";
    const size_t again = log.find("[sample] game starting again after the restart");
    ASSERT_NE(again, std::string::npos) << log;
    EXPECT_NE(log.rfind(english, again), std::string::npos) << log;
    EXPECT_NE(log.find(english, again), std::string::npos) << log;
    EXPECT_EQ(log.find("Lua error"), std::string::npos) << log;
}
