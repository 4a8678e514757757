#include "font_file.h"
#include "binary_writer.h"

namespace vistel::assets {

namespace {

// The raster font header (Windows 2.0).
constexpr uint16_t kFntVersion = 0x0200;
constexpr size_t kCopyrightSize = 60;
constexpr uint16_t kResolution = 96;     // dots per inch, both ways
constexpr uint16_t kNormalWeight = 400;
constexpr uint8_t kAnsiCharset = 0;
constexpr uint8_t kModernFixedPitch = 0x30; // FF_MODERN; bit 0 clear: fixed pitch
constexpr size_t kSizeOffset = 2;        // dfSize
constexpr size_t kFaceOffset = 105;      // dfFace
constexpr size_t kBitsOffsetField = 113; // dfBitsOffset
constexpr size_t kCharEntrySize = 4;     // width, offset (16 bits each)

// The 16-bit module around it.
constexpr size_t kNeHeaderOffset = 0x80;
constexpr size_t kNeHeaderSize = 0x40;
constexpr uint16_t kLinkerVersion = 0x0A05;    // 5.10
constexpr uint16_t kLibraryModule = 0x8000;
constexpr uint8_t kWindowsTarget = 2;
constexpr uint16_t kExpectedWindows = 0x0300;
constexpr uint16_t kAlignShift = 4;            // resources on 16-byte boundaries
constexpr uint16_t kResourceType = 0x8000;     // a numbered resource type or name
constexpr uint16_t kFontDirType = 7;           // RT_FONTDIR
constexpr uint16_t kFontType = 8;              // RT_FONT
constexpr uint16_t kFontDirFlags = 0x0C50;     // preload, pure, moveable
constexpr uint16_t kFontFlags = 0x1C30;        // discardable, pure, moveable
constexpr uint16_t kFontOrdinal = 1;
constexpr const char *kFontDirName = "FONTDIR";

// The MS-DOS part: header, then a stub that exits with code 1.
constexpr uint8_t kDosStub[] = {0xB8, 0x01, 0x4C, 0xCD, 0x21}; // mov ax,4C01h; int 21h

int glyphColumns(int width) { return (width + 7) / 8; }

void counted(BinaryWriter &out, const std::string &text) {
    out.u8(static_cast<uint8_t>(text.size()));
    out.bytes(text);
}

} // namespace

std::vector<uint8_t> fontResource(const RasterFont &font) {
    const int count = static_cast<int>(font.glyphs.size());
    const int entries = count + 1; // and the sentinel after the last character
    const int glyphBytes = glyphColumns(font.width) * font.height;
    const uint32_t bitsOffset = static_cast<uint32_t>(kFntHeaderSize + entries * kCharEntrySize);
    const uint32_t faceOffset = bitsOffset + entries * glyphBytes;

    BinaryWriter out;
    out.u16(kFntVersion);
    out.u32(0); // dfSize, patched below
    out.field(font.copyright, kCopyrightSize);
    out.u16(0); // dfType: raster
    out.u16(static_cast<uint16_t>(font.points));
    out.u16(kResolution);
    out.u16(kResolution);
    out.u16(static_cast<uint16_t>(font.ascent));
    out.u16(static_cast<uint16_t>(font.internalLeading));
    out.u16(0); // dfExternalLeading
    out.u8(0);  // dfItalic
    out.u8(0);  // dfUnderline
    out.u8(0);  // dfStrikeOut
    out.u16(kNormalWeight);
    out.u8(kAnsiCharset);
    out.u16(static_cast<uint16_t>(font.width)); // dfPixWidth: fixed pitch
    out.u16(static_cast<uint16_t>(font.height));
    out.u8(kModernFixedPitch);
    out.u16(static_cast<uint16_t>(font.width)); // dfAvgWidth
    out.u16(static_cast<uint16_t>(font.width)); // dfMaxWidth
    out.u8(font.firstChar);
    out.u8(static_cast<uint8_t>(font.firstChar + count - 1));
    out.u8(static_cast<uint8_t>(font.defaultChar - font.firstChar));
    out.u8(static_cast<uint8_t>(font.breakChar - font.firstChar));
    out.u16(static_cast<uint16_t>((entries * glyphColumns(font.width) + 1) / 2 * 2)); // dfWidthBytes, even
    out.u32(0);          // dfDevice: none
    out.u32(faceOffset); // dfFace
    out.u32(0);          // dfBitsPointer
    out.u32(bitsOffset); // dfBitsOffset
    out.u8(0);           // dfReserved

    for (int i = 0; i < entries; ++i) {
        out.u16(static_cast<uint16_t>(font.width));
        out.u16(static_cast<uint16_t>(bitsOffset + i * glyphBytes));
    }
    // Each glyph column by column (8 pixels wide, leftmost pixel in bit 7),
    // each column top row first; the sentinel is blank.
    for (int i = 0; i < entries; ++i)
        for (int column = 0; column < glyphColumns(font.width); ++column)
            for (int row = 0; row < font.height; ++row) {
                uint8_t bits = 0;
                for (int bit = 0; bit < 8; ++bit) {
                    const int x = column * 8 + bit;
                    if (i < count && x < font.width && font.glyphs[i][row * font.width + x])
                        bits |= static_cast<uint8_t>(0x80 >> bit);
                }
                out.u8(bits);
            }
    out.bytes(font.face);
    out.u8(0);
    out.patch32(kSizeOffset, static_cast<uint32_t>(out.size()));
    return out.take();
}

std::vector<uint8_t> fontFile(const RasterFont &font) {
    const std::vector<uint8_t> fnt = fontResource(font);

    // The font directory: one entry, the font's header up to dfFace, a
    // reserved dword, then the device name (none) and the face name.
    BinaryWriter dir;
    dir.u16(1);
    dir.u16(kFontOrdinal);
    dir.bytes(std::vector<uint8_t>(fnt.begin(), fnt.begin() + kFaceOffset));
    dir.u32(0);
    dir.u8(0);
    dir.bytes(font.face);
    dir.u8(0);
    const std::vector<uint8_t> directory = dir.take();

    BinaryWriter out;
    // MS-DOS header: "MZ", last-page bytes, pages, relocations, header paragraphs.
    out.bytes("MZ");
    out.u16(static_cast<uint16_t>(kNeHeaderOffset));
    out.u16(1);
    out.u16(0);
    out.u16(4);
    out.padTo(0x18);
    out.u16(0x40); // relocation table offset: past the header
    out.padTo(0x3C);
    out.u32(static_cast<uint32_t>(kNeHeaderOffset));
    for (uint8_t byte : kDosStub)
        out.u8(byte);
    out.padTo(kNeHeaderOffset);

    // The tables after the NE header, offsets relative to it.
    const size_t resourceTable = kNeHeaderSize;
    const size_t resourceTableSize = 2 + (8 + 12) * 2 + 2 + 1 + std::string(kFontDirName).size() + 1;
    const size_t residentNames = resourceTable + resourceTableSize;
    const size_t residentNamesSize = 1 + font.moduleName.size() + 2 + 1;
    const size_t moduleReferences = residentNames + residentNamesSize;
    const size_t importedNames = moduleReferences; // no module references
    const size_t entryTable = importedNames + 1;
    const size_t entryTableSize = 2;
    const size_t nonResidentNames = kNeHeaderOffset + entryTable + entryTableSize;
    const std::string description = "FONTRES 100,96,96 : " + font.face;
    const size_t nonResidentNamesSize = 1 + description.size() + 2 + 1;
    const size_t align = size_t{1} << kAlignShift;
    const size_t directoryOffset = (nonResidentNames + nonResidentNamesSize + align - 1) / align * align;
    const size_t fontOffset = (directoryOffset + directory.size() + align - 1) / align * align;
    auto units = [&](size_t bytes) { return static_cast<uint16_t>((bytes + align - 1) >> kAlignShift); };

    out.bytes("NE");
    out.u16(kLinkerVersion);
    out.u16(static_cast<uint16_t>(entryTable));
    out.u16(static_cast<uint16_t>(entryTableSize));
    out.u32(0);                 // checksum
    out.u16(kLibraryModule);
    out.u16(0);                 // automatic data segment: none
    out.u16(0);                 // heap
    out.u16(0);                 // stack
    out.u32(0);                 // CS:IP
    out.u32(0);                 // SS:SP
    out.u16(0);                 // segments
    out.u16(0);                 // module references
    out.u16(static_cast<uint16_t>(nonResidentNamesSize));
    out.u16(static_cast<uint16_t>(resourceTable)); // segment table (empty)
    out.u16(static_cast<uint16_t>(resourceTable));
    out.u16(static_cast<uint16_t>(residentNames));
    out.u16(static_cast<uint16_t>(moduleReferences));
    out.u16(static_cast<uint16_t>(importedNames));
    out.u32(static_cast<uint32_t>(nonResidentNames));
    out.u16(0);                 // movable entries
    out.u16(kAlignShift);
    out.u16(0);                 // resource segments
    out.u8(kWindowsTarget);
    out.u8(0);
    out.u16(0);
    out.u16(0);
    out.u16(0);
    out.u16(kExpectedWindows);

    // Resource table: the directory (named "FONTDIR"), then the font.
    const size_t nameOffset = resourceTableSize - std::string(kFontDirName).size() - 2;
    out.u16(kAlignShift);
    out.u16(kResourceType | kFontDirType);
    out.u16(1);
    out.u32(0);
    out.u16(static_cast<uint16_t>(directoryOffset >> kAlignShift));
    out.u16(units(directory.size()));
    out.u16(kFontDirFlags);
    out.u16(static_cast<uint16_t>(nameOffset));
    out.u32(0);
    out.u16(kResourceType | kFontType);
    out.u16(1);
    out.u32(0);
    out.u16(static_cast<uint16_t>(fontOffset >> kAlignShift));
    out.u16(units(fnt.size()));
    out.u16(kFontFlags);
    out.u16(kResourceType | kFontOrdinal);
    out.u32(0);
    out.u16(0); // end of the resource types
    counted(out, kFontDirName);
    out.u8(0);  // end of the resource names

    counted(out, font.moduleName);
    out.u16(0); // ordinal 0: the module's name
    out.u8(0);
    out.u8(0);  // imported names: the empty name
    out.u16(0); // entry table: no bundles
    counted(out, description);
    out.u16(0);
    out.u8(0);

    out.padTo(directoryOffset);
    out.bytes(directory);
    out.padTo(fontOffset);
    out.bytes(fnt);
    out.padTo(fontOffset + units(fnt.size()) * align);
    return out.take();
}

} // namespace vistel::assets
