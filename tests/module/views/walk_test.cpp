// A walk with every arrow key and modifier, recorded: the camera ends where the keys took it, and each frame of the
// video is the picture that the camera's viewport showed when its key was pressed.
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>

#include "support/script.h"
#include "video_files.h"

namespace {

constexpr double kDegree = 3.14159265358979323846 / 180;
constexpr int kAreaWidth = 1200;  // the scripted drawing area, which the one viewport fills
constexpr int kAreaHeight = 700;
constexpr int kMargin = 2;  // the recorded rectangle lies this far inside the viewport
constexpr double kStep = 500;
constexpr double kTurn = 15 * kDegree;

struct Vec {
    double x, y, z;
    Vec operator-(const Vec& o) const { return {x - o.x, y - o.y, z - o.z}; }
    Vec operator+(const Vec& o) const { return {x + o.x, y + o.y, z + o.z}; }
    Vec operator*(double s) const { return {x * s, y * s, z * s}; }
    double Dot(const Vec& o) const { return x * o.x + y * o.y + z * o.z; }
    Vec Cross(const Vec& o) const { return {y * o.z - z * o.y, z * o.x - x * o.z, x * o.y - y * o.x}; }
    double Length() const { return std::sqrt(Dot(*this)); }
};

// The camera as the key table of the walk moves it.
struct Camera {
    Vec eye;
    double azimuth, pitch, distance;

    Vec Sight() const {
        return {std::cos(pitch) * std::cos(azimuth), std::cos(pitch) * std::sin(azimuth), std::sin(pitch)};
    }
    Vec Target() const { return eye + Sight() * distance; }
    void Move(double direction, double length) {
        eye = eye + Vec{std::cos(direction), std::sin(direction), 0} * length;
    }
    void Press(const std::string& key) {
        const bool ctrl = key.find("ctrl+") != std::string::npos, shift = key.find("shift+") != std::string::npos;
        const std::string arrow = key.substr(key.rfind('+') + 1);
        const int sign = arrow == "up" || arrow == "left" ? 1 : -1;
        if (arrow == "up" || arrow == "down") {
            if (ctrl)
                eye.z += sign * kStep;
            else if (shift)
                pitch += sign * kTurn;
            else
                Move(azimuth, sign * kStep);
        } else if (ctrl) {
            azimuth += sign * 90 * kDegree;
        } else if (shift) {
            azimuth += sign * kTurn;
        } else {
            Move(azimuth + sign * 90 * kDegree, kStep);
        }
    }
};

struct Box {
    double left, top, right, bottom;
};

// Where a pinhole camera whose film is 24 mm high sees the points, in pixels of the recorded rectangle.
std::optional<Box> Projected(const Camera& camera, double lens, const std::vector<Vec>& corners) {
    const Vec forward = camera.Sight();
    Vec right = forward.Cross({0, 0, 1});
    right = right * (1 / right.Length());
    const Vec up = right.Cross(forward);
    const double focal = kAreaHeight * lens / 24;
    Box box{1e9, 1e9, -1e9, -1e9};
    for (const Vec& corner : corners) {
        const Vec seen = corner - camera.eye;
        const double depth = seen.Dot(forward);
        if (depth <= 0) return std::nullopt;
        const double x = kAreaWidth / 2.0 + focal * seen.Dot(right) / depth - kMargin;
        const double y = kAreaHeight / 2.0 - focal * seen.Dot(up) / depth - kMargin;
        box = {std::min(box.left, x), std::min(box.top, y), std::max(box.right, x), std::max(box.bottom, y)};
    }
    const double width = kAreaWidth - 2 * kMargin, height = kAreaHeight - 2 * kMargin;
    if (box.right < 0 || box.left > width || box.bottom < 0 || box.top > height) return std::nullopt;
    return box;
}

// The pixels that differ from the background, which the top left corner shows.
std::optional<Box> Drawn(const std::vector<std::uint32_t>& frame, int width, int height) {
    const auto differs = [&](std::uint32_t pixel) {
        int sum = 0;
        for (int shift : {0, 8, 16})
            sum += std::abs(static_cast<int>(pixel >> shift & 0xFF) - static_cast<int>(frame[0] >> shift & 0xFF));
        return sum > 24;
    };
    std::optional<Box> box;
    const auto at = [&](int x, int y) { return frame[static_cast<size_t>(y) * width + x]; };
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            if (!differs(at(x, y))) continue;
            if (!box) box = Box{1e9, 1e9, -1e9, -1e9};
            box = Box{std::min(box->left, x * 1.0), std::min(box->top, y * 1.0), std::max(box->right, x + 1.0),
                      std::max(box->bottom, y + 1.0)};
        }
    return box;
}

Vec PointOf(const Json& point) {
    return {point[0].Number(), point[1].Number(), point[2].Number()};
}

TEST(Walk, EveryKeyAndModifierMovesTheCameraAndEachFrameIsItsViewportsPicture) {
    const std::vector<std::string> keys = {
        "up",           "down",    "left",      "right",     "shift+up",   "shift+down",      "shift+left",
        "shift+right",  "ctrl+up", "ctrl+down", "ctrl+left", "ctrl+right", "ctrl+shift+left", "ctrl+shift+right",
        "ctrl+shift+up"};
    Desk desk;
    const std::string video = desk.File("walk.avi");
    // A wall across the view, 10 m ahead of a camera that looks at its foot.
    std::string lines = "TWALL|-1000,5000|1000,5000|||TCamera|0,-5000|0,5000||TVRCamera|";
    // A typed number, Enter and a blank change nothing.
    lines += "5| | |:click 5080|:file " + video + "|:set 5090 25|:click 1|:get 5080|";
    for (size_t i = 0; i < keys.size(); ++i) {
        lines += ":key drawing " + keys[i] + "|";
        // The first recorded frame asks for the compression: frames as they are.
        if (i == 0) lines += ":choose 5091 #0|:click 1|";
    }
    lines += ":esc|";
    const Drawing d = desk.Play(lines);
    EXPECT_THAT(d.transcript, HasSubstr("[5080] ■停止摄像"));

    const Json wall = d.Walls().at(0);
    const double nearFace = 5000 - wall["right"].Number(), height = wall["height"].Number();
    const Json placed = d.OfType("KYV_CAMERA").at(0);
    const double lens = placed["lens"].Number();

    Camera camera{{0, -5000, 1600}, 90 * kDegree, std::atan2(-1600, 10000), Vec{0, 10000, -1600}.Length()};
    std::vector<Camera> before;
    for (const std::string& key : keys) {
        before.push_back(camera);
        camera.Press(key);
    }
    const Vec eye = PointOf(placed["eye"]), target = PointOf(placed["target"]);
    EXPECT_NEAR((eye - camera.eye).Length(), 0, 1e-6);
    EXPECT_NEAR((target - camera.Target()).Length(), 0, 1e-6);

    const AviFile avi = ReadAvi(video);
    EXPECT_EQ(avi.stream.type, "vids");
    EXPECT_EQ(avi.stream.scale, 1U);
    EXPECT_EQ(avi.stream.rate, 25U);
    EXPECT_EQ(avi.format.bitCount, 8);
    EXPECT_EQ(avi.format.colours.size(), 256U);
    const Json probe = ProbeVideo(video);
    EXPECT_EQ(probe["streams"][0]["width"], kAreaWidth - 2 * kMargin);
    EXPECT_EQ(probe["streams"][0]["height"], kAreaHeight - 2 * kMargin);
    std::vector<int> positions, expected;
    for (const Json& packet : probe["packets"].Items())
        if (std::stoi(packet["size"].Text()) > 0 && packet["flags"].Text().starts_with("K"))
            positions.push_back(static_cast<int>(packet["pts"].Number()));
    for (size_t frame = 0; frame < keys.size(); ++frame)
        expected.push_back(static_cast<int>(10 * frame));
    EXPECT_EQ(positions, expected);

    const int width = kAreaWidth - 2 * kMargin, height2 = kAreaHeight - 2 * kMargin;
    const auto frames = DecodeFrames(video, width, height2);
    ASSERT_EQ(frames.size(), keys.size());
    const std::vector<Vec> face = {
        {-1000, nearFace, 0}, {1000, nearFace, 0}, {1000, nearFace, height}, {-1000, nearFace, height}};
    for (size_t frame = 0; frame < frames.size(); ++frame) {
        SCOPED_TRACE("frame " + std::to_string(frame) + ", before " + keys[frame]);
        const std::optional<Box> seen = Projected(before[frame], lens, face);
        const std::optional<Box> drawn = Drawn(frames[frame], width, height2);
        ASSERT_EQ(seen.has_value(), drawn.has_value());
        if (!seen) continue;
        constexpr double kPixels = 3;
        EXPECT_NEAR(drawn->left, std::max(0.0, seen->left), kPixels);
        EXPECT_NEAR(drawn->right, std::min<double>(width, seen->right), kPixels);
        EXPECT_NEAR(drawn->top, std::max(0.0, seen->top), kPixels);
        EXPECT_NEAR(drawn->bottom, std::min<double>(height2, seen->bottom), kPixels);
    }
}

}  // namespace

namespace {

TEST(Walk, RecordingTakesANewFileAndTheRateOfItsWindow) {
    EXPECT_THAT(Play("TVRCamera|").transcript, HasSubstr("请用相机透视建立一相机!"));

    Desk desk;
    WriteFile(desk.File("old.avi"), "kept");
    const std::string camera = "TWALL|-1000,5000|1000,5000|||TCamera|0,-5000|0,5000||TVRCamera|";
    // An existing file is refused; a cancelled rate keeps the new file, and the next start takes the window's rate.
    const Drawing d = desk.Play(camera + ":click 5080|:file " + desk.File("old.avi") + "|:get 5080|:click 5080|:file " +
                                desk.File("new.avi") + "|:click 2|:get 5080|:click 5080|:get 5080|" +
                                ":click 5081|:set 5081 35|:click 1|:key drawing up|:choose 5091 #2|:click 1|" +
                                ":key drawing up|:close|");
    EXPECT_THAT(d.transcript, HasSubstr("[box] 已存在此文件！请换一文件。\n[5080] ●开始摄像"));
    EXPECT_THAT(d.transcript, HasSubstr("[5080] ●开始摄像\n[5080] ■停止摄像"));
    EXPECT_EQ(ReadFile(desk.File("old.avi")), "kept");
    EXPECT_EQ(d.OfType("KYV_CAMERA").at(0)["lens"], 35.0);  // through the camera dialog
    const AviFile avi = ReadAvi(desk.File("new.avi"));
    EXPECT_EQ(avi.stream.rate, 50U);
    EXPECT_EQ(avi.format.compression, "FMP4");
    EXPECT_THAT(avi.index, SizeIs(11));  // two frames, ten positions apart
    // The close box ended the walk.
    EXPECT_THAT(d.transcript, HasSubstr("*取消*"));

    // A cancelled compression leaves the file empty and records nothing more.
    // A rate outside 5 to 200 keeps the rate dialog open.
    const Drawing none = desk.Play(camera + ":click 5080|:file " + desk.File("none.avi") +
                                   "|:set 5090 300|:click 1|:set 5090 5|:click 1|:key drawing up|:click 2|" +
                                   ":key drawing up|:key drawing up|:esc|");
    EXPECT_THAT(none.transcript, HasSubstr("[box]"));
    EXPECT_EQ(ReadFile(desk.File("none.avi")), "");

    // A file that cannot be made is said to be so at the first frame, once, and the walk goes on without it.
    const std::string lost = desk.File("missing/walk.avi");
    const Drawing unwritten =
        desk.Play(camera + ":click 5080|:file " + lost + "|:click 1|:key drawing up|:key drawing up|:get 5080|:esc|");
    const std::string said = "录像没有写入 " + lost + "，这次漫游不再录像。";
    const std::string& transcript = unwritten.transcript;
    EXPECT_THAT(transcript, HasSubstr(said));
    EXPECT_EQ(transcript.find(said, transcript.find(said) + 1), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(lost));
    EXPECT_THAT(unwritten.OfType("KYV_CAMERA").at(0)["eye"], IsPoint(0, -4000, 1600));
}

}  // namespace

namespace {

// The camera's viewport is recorded where the drawing shows it, else the current one.
TEST(Walk, RecordsTheCamerasViewportElseTheCurrentOne) {
    struct Case {
        const char* before;  // the camera is placed in the viewport current then
        const char* after;
        int width, height;
    };
    const Case cases[] = {
        {"-VPORTS|2|V|CVPORT|3|", "", 600 - 4, 700 - 4},  // the right half
        {"-VPORTS|2|V|CVPORT|3|", "-VPORTS|SI|CVPORT||", 1200 - 4, 700 - 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.before) + c.after);
        Desk desk;
        const std::string video = desk.File("walk.avi");
        const Drawing d =
            desk.Play(std::string("TWALL|-1000,5000|1000,5000|||") + c.before + "TCamera|0,-5000|0,5000||" + c.after +
                      "TVRCamera|:click 5080|:file " + video + "|:click 1|:key drawing up|:click 1|:esc|");
        EXPECT_EQ(d.OfType("KYV_CAMERA").at(0)["viewport"], 3);
        const Json probe = ProbeVideo(video);
        EXPECT_EQ(probe["streams"][0]["width"], c.width);
        EXPECT_EQ(probe["streams"][0]["height"], c.height);
    }
}

}  // namespace

namespace {

TEST(Walk, StepsAreHalfAMetreInAMetreDrawingToo) {
    const Drawing d = Play("TUnionScale|B||TCamera|0,-5|0,5||TVRCamera|:get 5106|:get 5108|:key drawing up|:esc|");
    EXPECT_THAT(d.transcript, HasSubstr("[5106] 0.5\n[5108] 15"));
    EXPECT_THAT(d.OfType("KYV_CAMERA").at(0)["eye"], IsPoint(0, -4.5, d.OfType("KYV_CAMERA").at(0)["eye"][2].Number()));
}

}  // namespace

namespace {

// Its layer locked, the camera cannot move: the first key ends the walk and leaves the camera where it was.
TEST(Walk, ACameraThatCannotChangeEndsTheWalk) {
    const Drawing d = Play("TCamera|0,-5000|0,5000||-LAYER|LO|VIEW||TVRCamera|:key drawing up|:key drawing up|");
    EXPECT_THAT(d.OfType("KYV_CAMERA").at(0)["eye"], IsPoint(0, -5000, 1600));
    EXPECT_THAT(d.transcript, Not(HasSubstr("*取消*")));
}

}  // namespace

namespace {

// On a layout the floating viewport that shows the camera is recorded, not the model tab's viewport of its number.
TEST(Walk, OnALayoutRecordsTheFloatingViewport) {
    Desk desk;
    const std::string video = desk.File("walk.avi");
    desk.Play(
        "TWALL|-1000,5000|1000,5000|||TILEMODE|0|MVIEW|10,10|200,150|MSPACE|TCamera|0,-5000|0,5000||"
        "TVRCamera|:click 5080|:file " +
        video + "|:click 1|:key drawing up|:click 1|:esc|");
    const Json stream = ProbeVideo(video)["streams"][0];
    const int width = static_cast<int>(stream["width"].Number()), height = static_cast<int>(stream["height"].Number());
    EXPECT_LT(width, kAreaWidth / 2);
    EXPECT_LT(height, kAreaHeight / 2);
    const auto frames = DecodeFrames(video, width, height);
    ASSERT_THAT(frames, SizeIs(1));
    // The camera's picture: the wall's face fills a band across the middle, which a plan's thin lines never do.
    const std::vector<std::uint32_t>& frame = frames[0];
    const auto isBackground = [&](std::uint32_t pixel) { return pixel == frame[0]; };
    const auto middleRow = frame.begin() + static_cast<std::ptrdiff_t>(height / 2) * width;
    const std::ptrdiff_t across = std::count_if(middleRow, middleRow + width, std::not_fn(isBackground));
    EXPECT_GT(across, width / 10) << "the wall seen from the camera";
}

}  // namespace
