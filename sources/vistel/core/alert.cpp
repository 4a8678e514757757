#include "alert.h"
#include <algorithm>
#include <cstring>

namespace vistel {

namespace {

constexpr const char *kPlainPrefix = "1.1.";
constexpr const char *kPlainLabels = "|O K";
constexpr const char *kDefaultLabel = "O K";
constexpr size_t kDefaultPos = 0, kPicturePos = 2, kMessagePos = 4;

// The platform's message-box types (style bits 0-3), flags and results.
enum MessageBoxType { kOk, kOkCancel, kAbortRetryIgnore, kYesNoCancel, kYesNo, kRetryCancel, kTypes };
constexpr uint32_t kTypeMask = 0x000F;
constexpr uint32_t kIconShift = 4, kIconMask = 0x000F;
constexpr uint32_t kDefShift = 8, kDefMask = 0x000F;
enum Result { kIdOk = 1, kIdCancel = 2, kIdAbort = 3, kIdRetry = 4, kIdIgnore = 5, kIdYes = 6, kIdNo = 7 };

// Button labels by type, in the row in use (French; "\xE9" is e-acute in the ANSI code page).
constexpr const char *kButtonLabels[kTypes] = {
    "|O K", "|O K|Annuler", "|R\xE9" "essayer|Annuler|Ignorer", "|Oui|Annuler|Non", "|Oui|Non", "|R\xE9" "essayer|Annuler",
};

// Result for answers 1, 2, 3 and any other answer (-1 = the answer itself).
constexpr int kSame = -1;
constexpr int kResults[kTypes][4] = {
    {1, 2, 3, kSame},                        // OK
    {1, 2, 3, kSame},                        // OK, Cancel
    {kIdRetry, kIdAbort, kIdIgnore, kIdAbort}, // Retry, Abort, Ignore
    {kIdYes, kIdCancel, kIdNo, kSame},       // Yes, Cancel, No
    {kIdYes, kIdNo, kIdNo, kIdNo},           // Yes, No
    {kIdRetry, kIdCancel, 3, kSame},         // Retry, Cancel
};

int digitAt(const std::string &text, size_t pos) { return pos < text.size() ? text[pos] - '0' : -1; }

// Cuts `text` to at most `room` characters and takes them from the room.
void fitInto(std::string &text, size_t &room) {
    if (text.size() > room)
        text.resize(room);
    room -= text.size();
}

int typeOf(uint32_t style) {
    const int type = static_cast<int>(style & kTypeMask);
    return type < kTypes ? type : kOk;
}

} // namespace

Alert parseAlert(const char *text) {
    std::string source = text ? text : "";
    if (source.size() < 2 || source[1] != kFieldDot)
        source = kPlainPrefix + source + kPlainLabels;

    Alert alert;
    const std::string body = source.size() > kMessagePos ? source.substr(kMessagePos) : std::string();
    size_t bar = body.find(kLabelBar);
    alert.message = body.substr(0, bar);
    while (bar != std::string::npos && static_cast<int>(alert.labels.size()) < kMaxButtons) {
        const size_t next = body.find(kLabelBar, bar + 1);
        alert.labels.push_back(body.substr(bar + 1, next == std::string::npos ? next : next - bar - 1));
        bar = next;
    }
    if (alert.labels.empty())
        alert.labels.push_back(kDefaultLabel);

    // The whole must fit the working copy: "d.p." plus each "|label" plus
    // the message. The labels keep their room first, so that a long
    // message never costs the user a button.
    size_t room = kAlertTextMax - kMessagePos - alert.labels.size();
    for (std::string &label : alert.labels)
        fitInto(label, room);
    fitInto(alert.message, room);

    const int count = static_cast<int>(alert.labels.size());
    const int defaultButton = digitAt(source, kDefaultPos);
    alert.defaultButton = defaultButton >= 1 && defaultButton <= count ? defaultButton : 1;
    const int picture = digitAt(source, kPicturePos);
    alert.picture = picture >= kPictureNone && picture <= kLastPicture ? picture : kPictureNone;
    return alert;
}

std::string messageBoxAlert(const char *text, uint32_t style) {
    std::string alert = kPlainPrefix;
    alert += text ? text : "";
    alert += kButtonLabels[typeOf(style)];
    alert[kDefaultPos] = static_cast<char>('1' + (style >> kDefShift & kDefMask));
    alert[kPicturePos] = static_cast<char>('0' + (style >> kIconShift & kIconMask));
    return alert;
}

int messageBoxResult(uint32_t style, int answer) {
    const int *row = kResults[typeOf(style)];
    const int result = answer >= 1 && answer <= kMaxButtons ? row[answer - 1] : row[kMaxButtons];
    return result == kSame ? answer : result;
}

std::vector<ButtonSpan> layoutButtons(int32_t frameLeft, int32_t frameRight, int count) {
    std::vector<ButtonSpan> spans;
    if (count <= 0)
        return spans;
    const int32_t innerLeft = frameLeft + kButtonMargin;
    const int32_t innerWidth = frameRight - kButtonMargin - innerLeft;
    const int32_t width = (innerWidth - (count - 1) * kButtonGap) / count;
    for (int i = 0; i < count; ++i)
        spans.push_back({innerLeft + i * (width + kButtonGap), width});
    return spans;
}

} // namespace vistel
