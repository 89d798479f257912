/*
 * Writes and parses a small text record holding a length and a CRC-32 for a current and,
 * optionally, a previous block of bytes. The text is a header line, one line per sum, and a check
 * line with the CRC of all the text before it. Parsing tests the check line first, then the header
 * and the sums, and gives nullopt on a mismatch.
 */
#include "persistence/SaveSidecar.h"

#include <array>
#include <cstdio>
#include <sstream>

namespace game {

namespace {

// Entry n is byte n after eight shift steps, so crc32 can take a whole byte at a time; entry 1 is
// 77073096 in hex. Built once, on first use.
const std::array<uint32_t, 256>& crcTable() {
  static const std::array<uint32_t, 256> table = [] {
    std::array<uint32_t, 256> t{};
    for (uint32_t n = 0; n < 256; ++n) {
      uint32_t c = n;
      for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
      t[n] = c;
    }
    return t;
  }();
  return table;
}

constexpr const char* kHeader = "turfline save check 1";

std::string sumLine(const char* name, const SaveSum& s) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%s %llu %08x\n", name, static_cast<unsigned long long>(s.length), s.crc);
  return buf;
}

std::span<const uint8_t> textBytes(const std::string& text) {
  return {reinterpret_cast<const uint8_t*>(text.data()), text.size()};
}

bool readSum(std::istringstream& in, const std::string& expectedName, SaveSum& out) {
  std::string name, crcText;
  unsigned long long length = 0;
  if (!(in >> name >> length >> crcText) || name != expectedName || crcText.size() != 8) return false;
  size_t used = 0;
  try {
    out.crc = static_cast<uint32_t>(std::stoul(crcText, &used, 16));
  } catch (const std::exception&) {
    return false;
  }
  out.length = length;
  // stoul stops at the first character that isn't hex, so 1234567g uses 7 of 8 and fails. out.crc
  // has been changed by then, so out counts only when this returns true.
  return used == crcText.size();
}

}  // namespace

uint32_t crc32(std::span<const uint8_t> bytes) {
  uint32_t c = 0xFFFFFFFFu;
  for (uint8_t b : bytes) c = crcTable()[(c ^ b) & 0xFF] ^ (c >> 8);
  return c ^ 0xFFFFFFFFu;
}

SaveSum sumOf(std::span<const uint8_t> bytes) { return {bytes.size(), crc32(bytes)}; }

std::string formatSidecar(const SaveSidecar& sidecar) {
  std::string body = std::string(kHeader) + "\n" + sumLine("current", sidecar.current);
  if (sidecar.previous) body += sumLine("previous", *sidecar.previous);
  char check[32];
  std::snprintf(check, sizeof check, "check %08x\n", crc32(textBytes(body)));
  return body + check;
}

std::optional<SaveSidecar> parseSidecar(const std::string& text) {
  // Searched from the end because the header line itself contains "check ".
  auto checkAt = text.rfind("check ");
  if (checkAt == std::string::npos || (checkAt > 0 && text[checkAt - 1] != '\n')) return std::nullopt;
  const std::string body = text.substr(0, checkAt);
  char expected[32];
  std::snprintf(expected, sizeof expected, "check %08x\n", crc32(textBytes(body)));
  if (text.substr(checkAt) != expected) return std::nullopt;

  std::istringstream in(body);
  std::string header;
  if (!std::getline(in, header) || header != kHeader) return std::nullopt;
  SaveSidecar sidecar;
  if (!readSum(in, "current", sidecar.current)) return std::nullopt;
  SaveSum previous;
  std::streampos at = in.tellg();
  if (readSum(in, "previous", previous)) sidecar.previous = previous;
  else {
    // The failed read has consumed text and set the fail bit; clearing it and going back lets the
    // test below see whatever stands there.
    in.clear();
    in.seekg(at);
  }
  std::string rest;
  if (in >> rest) return std::nullopt;
  return sidecar;
}

}  // namespace game
