// The alert string: its parts, how ZMsgBox builds one, how its answer
// becomes a message-box result, and where the buttons go.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace vistel {

constexpr size_t kAlertTextMax = 255; // the dialog's working copy holds 256 bytes
constexpr int kMaxButtons = 3;
constexpr int kPictureNone = 0;
constexpr int kPictureStop = 1;
constexpr int kLastPicture = 4;       // information
constexpr char kFieldDot = '.';
constexpr char kLabelBar = '|';

struct Alert {
    int defaultButton = 1;           // 1 .. labels.size()
    int picture = kPictureNone;      // 0 .. 4
    std::string message;
    std::vector<std::string> labels; // 1 .. 3

    bool operator==(const Alert &) const = default;
};

// Reads an alert string (null counts as empty). A string whose second
// character is not a full stop is a plain message: "1.1.%s|O K". The result
// never holds more than kAlertTextMax characters in all: the message is
// shortened first, then the labels. Labels after the third are dropped; no
// label gives "O K"; a default outside the labels is 1; a picture digit
// outside 0-4 is none.
Alert parseAlert(const char *text);

// The alert string ZMsgBox shows: default button from bits 8-11, picture
// from bits 4-7, labels of type bits 0-3 (types above 5 are type 0).
std::string messageBoxAlert(const char *text, uint32_t style);
// The result ZMsgBox returns for the alert's answer under a style.
int messageBoxResult(uint32_t style, int answer);

// Horizontal place of each button: the frame's inner width (8 pixels in
// from each side) shared by `count` buttons with 8-pixel gaps.
struct ButtonSpan {
    int32_t left, width;
    bool operator==(const ButtonSpan &) const = default;
};
constexpr int32_t kButtonMargin = 8;
constexpr int32_t kButtonGap = 8;
std::vector<ButtonSpan> layoutButtons(int32_t frameLeft, int32_t frameRight, int count);

} // namespace vistel
