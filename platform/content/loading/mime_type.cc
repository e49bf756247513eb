#include "platform/content/loading/mime_type.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <utility>

#include "platform/tasks/strings/ascii_case.h"

namespace content {
namespace {

constexpr std::array<std::pair<std::string_view, std::string_view>, 29> kTypesByExtension = {{
    {"html", "text/html"},        {"htm", "text/html"},        {"css", "text/css"},
    {"js", "text/javascript"},    {"mjs", "text/javascript"},  {"json", "application/json"},
    {"wasm", "application/wasm"}, {"txt", "text/plain"},       {"xml", "text/xml"},
    {"png", "image/png"},         {"jpg", "image/jpeg"},       {"jpeg", "image/jpeg"},
    {"gif", "image/gif"},         {"svg", "image/svg+xml"},    {"webp", "image/webp"},
    {"ico", "image/x-icon"},      {"bmp", "image/bmp"},        {"pdf", "application/pdf"},
    {"zip", "application/zip"},   {"mp3", "audio/mpeg"},       {"wav", "audio/wav"},
    {"ogg", "audio/ogg"},         {"mp4", "video/mp4"},        {"webm", "video/webm"},
    {"woff", "font/woff"},        {"woff2", "font/woff2"},     {"ttf", "font/ttf"},
    {"otf", "font/otf"},          {"map", "application/json"},
}};

constexpr std::string_view kOctetStream = "application/octet-stream";

// Tags that open a markup document; each counts when a blank or '>' follows it.
constexpr std::array<std::string_view, 18> kHtmlTags = {
    "<!doctype html", "<html", "<head",  "<script", "<iframe", "<h1",   "<div", "<font",
    "<table",         "<a",    "<style", "<title",  "<b",      "<body", "<br",  "<p",
    "<!--",           "<svg"};

constexpr std::array<std::pair<std::string_view, std::string_view>, 10> kSignatures = {{
    {"%PDF-", "application/pdf"},
    {"\x89PNG\r\n\x1a\n", "image/png"},
    {"GIF87a", "image/gif"},
    {"GIF89a", "image/gif"},
    {"\xFF\xD8\xFF", "image/jpeg"},
    {std::string_view("\0asm", 4), "application/wasm"},
    {"PK\x03\x04", "application/zip"},
    {"\x1F\x8B\x08", "application/gzip"},
    {"BM", "image/bmp"},
    {"<?xml", "text/xml"},
}};

bool LooksLikeHtml(std::string_view bytes) {
  while (!bytes.empty() && std::isspace(static_cast<unsigned char>(bytes.front()))) {
    bytes.remove_prefix(1);
  }
  const std::string lower = tasks::ToLowerAscii(bytes.substr(0, 16));
  for (const std::string_view tag : kHtmlTags) {
    if (!lower.starts_with(tag)) continue;
    if (lower.size() == tag.size()) continue;
    const char next = lower[tag.size()];
    if (next == ' ' || next == '>' || next == '\t' || next == '\n' || next == '\r') return true;
  }
  return false;
}

bool IsBinaryByte(unsigned char c) {
  return c <= 0x08 || c == 0x0B || (c >= 0x0E && c <= 0x1A) || (c >= 0x1C && c <= 0x1F);
}

}  // namespace

std::optional<std::string> MimeTypeFromPath(const tasks::FilePath& path) {
  std::string extension = path.Extension();
  if (extension.size() < 2) return std::nullopt;
  extension = tasks::ToLowerAscii(std::string_view(extension).substr(1));
  for (const auto& [known, type] : kTypesByExtension) {
    if (known == extension) return std::string(type);
  }
  return std::nullopt;
}

std::string SniffMimeType(std::string_view bytes, std::string_view hint) {
  if (!hint.empty() && hint != kOctetStream && hint != "text/plain") return std::string(hint);
  if (LooksLikeHtml(bytes)) return "text/html";
  for (const auto& [signature, type] : kSignatures) {
    if (bytes.starts_with(signature)) return std::string(type);
  }
  if (bytes.size() >= 12 && bytes.starts_with("RIFF") && bytes.substr(8, 4) == "WEBP") {
    return "image/webp";
  }
  if (std::ranges::any_of(bytes,
                          [](char c) { return IsBinaryByte(static_cast<unsigned char>(c)); })) {
    return std::string(kOctetStream);
  }
  return "text/plain";
}

}  // namespace content
