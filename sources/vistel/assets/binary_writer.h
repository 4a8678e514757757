// Little-endian byte output for the file formats the generator writes.
#pragma once
#include <algorithm>
#include <cstdint>
#include <string_view>
#include <utility>
#include <vector>

namespace vistel::assets {

class BinaryWriter {
public:
    void u8(uint8_t value) { data_.push_back(value); }
    void u16(uint16_t value) {
        u8(static_cast<uint8_t>(value));
        u8(static_cast<uint8_t>(value >> 8));
    }
    void u32(uint32_t value) {
        u16(static_cast<uint16_t>(value));
        u16(static_cast<uint16_t>(value >> 16));
    }
    void bytes(std::string_view text) { data_.insert(data_.end(), text.begin(), text.end()); }
    void bytes(const std::vector<uint8_t> &more) { data_.insert(data_.end(), more.begin(), more.end()); }
    // A text in a field of `size` bytes, cut or padded with zeros.
    void field(std::string_view text, size_t size) {
        for (size_t i = 0; i < size; ++i)
            u8(i < text.size() ? static_cast<uint8_t>(text[i]) : 0);
    }
    void padTo(size_t size) { data_.resize(std::max(size, data_.size()), 0); }
    // Overwrites a 16-bit value written earlier.
    void patch16(size_t at, uint16_t value) {
        data_[at] = static_cast<uint8_t>(value);
        data_[at + 1] = static_cast<uint8_t>(value >> 8);
    }
    void patch32(size_t at, uint32_t value) {
        patch16(at, static_cast<uint16_t>(value));
        patch16(at + 2, static_cast<uint16_t>(value >> 16));
    }
    size_t size() const { return data_.size(); }
    std::vector<uint8_t> take() { return std::move(data_); }

private:
    std::vector<uint8_t> data_;
};

} // namespace vistel::assets
