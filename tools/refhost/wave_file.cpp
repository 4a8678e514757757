/*
 * Reads and writes 16-bit stereo PCM RIFF WAVE files with a fixed 44-byte header, and generates a
 * two-tone test signal. readWave walks the chunk list after the 12-byte RIFF header, checks the
 * "fmt " chunk, and returns as soon as it meets a data chunk, copying its bytes straight into the
 * interleaved sample vector. writeWave emits one fmt chunk and one data chunk, then the samples.
 * Both copy sample bytes as they lie in memory, so the file's little-endian layout matches only on
 * a little-endian machine.
 */
#include "wave_file.h"
#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace {
constexpr uint16_t kPcm = 1;
constexpr uint16_t kChannels = 2;
constexpr uint16_t kBits = 16;
// Bytes per frame: 2 channels * 16 bits / 8 = 4, one left and one right sample.
constexpr uint16_t kBlockAlign = kChannels * kBits / 8;
constexpr uint32_t kFormatChunkSize = 16;
constexpr double kPi = 3.14159265358979323846;

// Little-endian assembly; the top byte is widened to uint32_t before the 24-bit shift so a value
// of 0x80 or more cannot shift into an int's sign bit.
uint32_t read32(const uint8_t *p) { return p[0] | p[1] << 8 | p[2] << 16 | static_cast<uint32_t>(p[3]) << 24; }
uint16_t read16(const uint8_t *p) { return static_cast<uint16_t>(p[0] | p[1] << 8); }
void put32(std::string &out, uint32_t v) {
    for (int i = 0; i < 4; ++i)
        out += static_cast<char>(v >> (8 * i));
}
void put16(std::string &out, uint16_t v) {
    out += static_cast<char>(v);
    out += static_cast<char>(v >> 8);
}
} // namespace

WaveAudio readWave(const std::string &path) {
    std::ifstream file(path, std::ios::binary);
    if (!file)
        throw std::runtime_error("cannot open " + path);
    const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) || std::memcmp(bytes.data() + 8, "WAVE", 4))
        throw std::runtime_error(path + " is not a RIFF WAVE file");
    WaveAudio audio;
    bool formatSeen = false;
    // The loop needs a whole 8-byte chunk header (four-letter id, 32-bit size); any trailing bytes
    // shorter than that end the walk with "no audio data".
    for (size_t at = 12; at + 8 <= bytes.size();) {
        const uint8_t *chunk = bytes.data() + at;
        const uint32_t size = read32(chunk + 4);
        // Written as a subtraction from the remaining length so a huge declared size cannot
        // overflow at + 8 + size.
        if (size > bytes.size() - at - 8)
            throw std::runtime_error(path + " is cut short");
        if (!std::memcmp(chunk, "fmt ", 4)) {
            // Field offsets include the 8-byte chunk header: format tag at 8, channels at 10,
            // sample rate at 12, bits per sample at 22.
            if (size < kFormatChunkSize || read16(chunk + 8) != kPcm || read16(chunk + 10) != kChannels ||
                read16(chunk + 22) != kBits)
                throw std::runtime_error(path + " is not 16-bit stereo PCM");
            audio.sampleRate = read32(chunk + 12);
            formatSeen = true;
        } else if (!std::memcmp(chunk, "data", 4)) {
            if (!formatSeen)
                throw std::runtime_error(path + " has its data before its format");
            // Whole frames only: a data size of 10 gives 10 / 4 = 2 frames, 4 samples, and 8 bytes
            // copied, dropping the partial frame.
            audio.samples.resize(size / kBlockAlign * kChannels);
            std::memcpy(audio.samples.data(), chunk + 8, audio.samples.size() * sizeof(int16_t));
            return audio;
        }
        // Chunks are padded to even length, so a chunk of size 5 advances 8 + 5 + 1 = 14 bytes.
        at += 8 + size + (size & 1);
    }
    throw std::runtime_error(path + " has no audio data");
}

void writeWave(const std::string &path, const WaveAudio &audio) {
    const auto dataSize = static_cast<uint32_t>(audio.samples.size() * sizeof(int16_t));
    std::string header = "RIFF";
    // The RIFF size counts everything after its own 8-byte header: "WAVE" 4, fmt header 8 + 16,
    // data header 8, then the samples, so 36 + dataSize.
    put32(header, 4 + 8 + kFormatChunkSize + 8 + dataSize);
    header += "WAVEfmt ";
    put32(header, kFormatChunkSize);
    put16(header, kPcm);
    put16(header, kChannels);
    put32(header, audio.sampleRate);
    // Byte rate is frames per second times 4 bytes per frame, e.g. 44100 Hz gives 176400.
    put32(header, audio.sampleRate * kBlockAlign);
    put16(header, kBlockAlign);
    put16(header, kBits);
    header += "data";
    put32(header, dataSize);
    std::ofstream file(path, std::ios::binary);
    file.write(header.data(), static_cast<std::streamsize>(header.size()));
    file.write(reinterpret_cast<const char *>(audio.samples.data()), dataSize);
    // One check after both writes: a stream that failed to open ignores the writes and still tests
    // false here.
    if (!file)
        throw std::runtime_error("cannot write " + path);
}

// The frame count is truncated, so 0.5 s at 44100 Hz gives 22050 frames and 44100 samples. Even
// indexes hold left and odd indexes hold right. An amplitude of 16384 is half of the 16-bit range.
WaveAudio testTone(uint32_t sampleRate, double seconds) {
    WaveAudio audio;
    audio.sampleRate = sampleRate;
    const auto frames = static_cast<size_t>(seconds * sampleRate);
    audio.samples.resize(frames * kChannels);
    for (size_t i = 0; i < frames; ++i) {
        const double t = static_cast<double>(i) / sampleRate;
        audio.samples[2 * i] = static_cast<int16_t>(16384 * std::sin(2 * kPi * 440 * t));
        audio.samples[2 * i + 1] = static_cast<int16_t>(16384 * std::sin(2 * kPi * 660 * t));
    }
    return audio;
}
