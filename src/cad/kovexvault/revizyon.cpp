// Revision letters, and the guard against changing an approved part unnoticed.
#include "base/regex.h"
#include "base/text.h"
#include "cad/kovexvault/kovexvault.h"

namespace morvel::kovexvault {
namespace {

bool onayli(const Json& model) { return json::get(model, "durum") == "onayli"; }

/// The model without its bookkeeping.
Json icerik(Json model) {
  for (const char* anahtar : {"durum", "rev", "kovex"}) model.erase(anahtar);
  return model;
}

}  // namespace

std::string rev_artir(std::string_view rev) {
  static const Regex HARF_OLMAYAN("[^A-Za-z]");
  std::string harfler = text::upper(HARF_OLMAYAN.replace(rev, ""));
  if (harfler.empty()) return "B";
  for (auto harf = harfler.rbegin(); harf != harfler.rend(); ++harf) {
    if (*harf != 'Z') {
      ++*harf;
      return harfler;
    }
    *harf = 'A';
  }
  return "A" + harfler;
}

bool onayli_degisiyor(std::string_view mevcut_metin, const Json& yeni) {
  const std::optional<Json> mevcut = json::try_parse(mevcut_metin);
  return mevcut && onayli(*mevcut) && onayli(yeni) && !json::equal(icerik(*mevcut), icerik(yeni));
}

}  // namespace morvel::kovexvault
