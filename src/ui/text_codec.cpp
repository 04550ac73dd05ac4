/*
 * Converts between the core's single-byte cp1252 text and Qt's UTF-16 by table, and between
 * file-system byte names and Qt through QFile's local encoding. Bytes below 0x80 and from 0xA0 up
 * map to the same code point. Only 0x80..0x9F go through kHigh, in both directions. The line
 * helpers swap CR LF for LF on the way in and put CR LF back on the way out.
 */
#include "ui/text_codec.h"

#include <QFile>
#include <array>

namespace kex::ui {
namespace {

// The bytes 0x80..0x9F of cp1252; the five unassigned ones keep their C1 code.
constexpr std::array<char16_t, 32> kHigh = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

char ToByte(char16_t c) {
  if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) return static_cast<char>(c);
  for (std::size_t i = 0; i < kHigh.size(); ++i)
    if (kHigh[i] == c) return static_cast<char>(0x80 + i);
  // A character above 0xFF that is not in the table, for example U+4E2D, becomes '?'.
  return '?';
}

}  // namespace

QString ToQt(const std::string& cp1252) {
  QString out;
  out.reserve(static_cast<qsizetype>(cp1252.size()));
  for (char ch : cp1252) {
    auto b = static_cast<unsigned char>(ch);
    out.append(QChar(b >= 0x80 && b < 0xA0 ? kHigh[b - 0x80] : char16_t{b}));
  }
  return out;
}

std::string FromQt(const QString& text) {
  std::string out;
  out.reserve(static_cast<std::size_t>(text.size()));
  for (qsizetype i = 0; i < text.size(); ++i) {
    QChar c = text[i];
    // A surrogate pair is one character: skipping its low half writes a single '?' for the pair,
    // and a lone surrogate also becomes '?'.
    if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) ++i;
    out.push_back(c.isSurrogate() ? '?' : ToByte(c.unicode()));
  }
  return out;
}

QString FsToQt(const std::string& name) {
  return QFile::decodeName(QByteArray::fromStdString(name));
}

QString PathToQt(const fs::path& path) { return FsToQt(path.string()); }

fs::path PathFromQt(const QString& path) { return fs::path(QFile::encodeName(path).toStdString()); }

QString LinesToQt(const std::string& cp1252) {
  QString text = ToQt(cp1252);
  text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  return text;
}

std::string LinesFromQt(const QString& text) {
  QString crlf = text;
  // Folding CR LF to LF first keeps a CR LF already in the text from becoming CR CR LF.
  crlf.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  crlf.replace(QStringLiteral("\n"), QStringLiteral("\r\n"));
  return FromQt(crlf);
}

}  // namespace kex::ui
