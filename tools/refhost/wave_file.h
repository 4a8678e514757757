// 16-bit stereo PCM WAV files for the reference host: read, write, and a
// generated test tone.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

struct WaveAudio {
    uint32_t sampleRate = 0;
    std::vector<int16_t> samples; // interleaved left, right
    size_t frames() const { return samples.size() / 2; }
};

// Reads a RIFF WAVE file of 16-bit stereo PCM; throws std::runtime_error
// saying what is wrong with any other file.
WaveAudio readWave(const std::string &path);
void writeWave(const std::string &path, const WaveAudio &audio);
// `seconds` of 440 Hz left and 660 Hz right at half scale.
WaveAudio testTone(uint32_t sampleRate, double seconds);
