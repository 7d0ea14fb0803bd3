#pragma once
// The German captions of the standard dialog buttons; the string table has none of its own.

namespace orvo::captions {

inline constexpr char16_t kOk[] = u"&OK";
inline constexpr char16_t kCancel[] = u"&Abbruch";
inline constexpr char16_t kYes[] = u"&Ja";
inline constexpr char16_t kNo[] = u"&Nein";
// The ZIB import window speaks English, like its messages.
inline constexpr char16_t kZibClose[] = u"Close";

}  // namespace orvo::captions
