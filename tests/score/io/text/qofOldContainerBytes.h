#pragma once
// Binary score containers of versions 7.1 to 8.14 put together byte by byte
// for the reader tests: the 16-byte magic field, two version bytes, the link
// list (count, then per section its kind, start, length and checksum), the
// content's length and the sections laid end to end. Each section is a
// record count and the records' bytes. The checksum is the stream layer's
// own, so that an intact container verifies.

#include <string>
#include <vector>

#include "qoFsMem.h"

namespace oldContainer {

inline std::string le(unsigned long long v, int n) {
  std::string s;
  for (int i = 0; i < n; ++i) s += (char)((v >> (8 * i)) & 0xFF);
  return s;
}
inline std::string u8(int v) { return le((unsigned)v, 1); }
inline std::string u16(int v) { return le((unsigned)v, 2); }
inline std::string u32(long long v) { return le((unsigned long long)v, 4); }
// A text with its NUL, as the older kinds keep their texts.
inline std::string cstr(const std::string& text) { return text + std::string(1, '\0'); }

struct Section {
  int kind;
  std::string bytes;  // the record count and the records
};

inline Section section(int kind, int count, const std::string& records) {
  return Section{kind, u32(count) + records};
}

// The whole container; payloadLength < 0 writes the content's true length.
inline std::string container(const std::vector<Section>& sections, int major = 8, int minor = 14,
                             const std::string& magic = "QOMV-SCORE", long long payloadLength = -1) {
  std::string content;
  for (const Section& s : sections) content += s.bytes;
  qoFsMem mem;
  mem.writeRaw(content.data(), (int)content.size());
  std::string field = magic;
  field.resize(16, '\0');
  std::string out = field + u8(major) + u8(minor) + u16((int)sections.size());
  int start = 0;
  for (const Section& s : sections) {
    int length = (int)s.bytes.size();
    out += u16(s.kind) + u32(start) + u32(length) + u16(mem.checksum(start, start + length - 1));
    start += length;
  }
  return out + u32(payloadLength < 0 ? (long long)content.size() : payloadLength) + content;
}

// Older part settings (145): part index, assignment number, name, short
// name, part kind, line code, clef code, clef position, ledger lines above
// and below, transposition, shown, played.
inline std::string part145(int index, const std::string& name, const std::string& shortName, int kind = 2,
                           int transposition = 0) {
  return u16(index) + u16(7) + cstr(name) + cstr(shortName) + u8(kind) + u8(1) + u8(2) + u8(1) + u8(4) + u8(3) +
         u8(transposition) + u8(1) + u8(0);
}

// Older module (157): number, first flag, device name, second name, four
// port flags, first value, second value (4 bytes), last flag.
inline std::string module157(int number, const std::string& device, int portFlag4 = 0) {
  return u16(number) + u8(1) + cstr(device) + cstr("second") + u8(1) + u8(2) + u8(3) + u8(portFlag4) + u8(5) +
         u32(77) + u8(0);
}

// Older score header (143): six texts, title style, part-key flag.
inline std::string header143(const std::string& title) {
  return cstr(title) + cstr("(c)") + cstr("memo") + cstr("lyrics") + cstr("music") + cstr("arr") + u8(2) + u8(0);
}

// Older score settings (149): tempo (4 bytes), unit, dotted, l'istesso,
// ticks per quarter, key.
inline std::string settings149(int tempo, int key) {
  return u32(tempo) + u8(8) + u8(1) + u8(0) + u8(48) + u8(key);
}

// Older rack slot (152): number, kind, name, flag.
inline std::string slot152(int number, const std::string& name) {
  return u16(number) + u8(2) + cstr(name) + u8(1);
}

// Older kind 156: one text.
inline std::string named156(const std::string& name) { return cstr(name); }

}  // namespace oldContainer
