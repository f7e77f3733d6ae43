// Resolves a table of variables depth first, with one message for each faulty variable.
#include "cad/kovexparams/degisken.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <unordered_map>
#include <vector>

#include "base/regex.h"
#include "base/text.h"

namespace morvel::kovexparams {
namespace {

/// Its message depends on the variable at which the cycle was entered.
class Dongu : public DegiskenHata {
 public:
  using DegiskenHata::DegiskenHata;
};

// Works in two phases: tanimla registers every definition, then hepsini_coz evaluates them, which
// is why a definition may use one that stands later in the table. The sources are kept as pointers
// into the caller's Json, so the definitions and the overrides must outlive this object.
class Cozucu {
 public:
  explicit Cozucu(const Json& ezme) {
    if (!ezme.is_object()) return;
    // Keys are normalized like the defined names, or an override typed in another Unicode form
    // would miss its variable. Of two keys with the same normal form the later one wins.
    for (const auto& [ad, kaynak] : ezme.items()) ezmeler_[ad_normal(ad)] = &kaynak;
  }

  void tanimla(const Json& tanim) {
    std::string ad;
    try {
      ad = ad_denetle(json::get(tanim, "ad"));
    } catch (const DegiskenHata& hata) {
      // No valid name starts with "?", so the key cannot clash with a variable. Every such entry
      // enlarges the map, so the numbers do not repeat either.
      const std::string anahtar = fmt::format("?{}", cozum_.hatalar.size());
      cozum_.hatalar[anahtar] = hata.what();
      return;
    }
    if (tanimli(ad)) {
      // The first definition stays in kaynaklar_, but coz looks at the errors before it evaluates,
      // so a name defined twice ends with this message and no value.
      cozum_.hatalar[ad] = fmt::format("'{}' adı iki kez tanımlı", ad);
    } else if (const Json* kaynak = kaynak_sec(ad, tanim)) {
      kaynaklar_[ad] = kaynak;
    } else {
      cozum_.hatalar[ad] = fmt::format("'{}' değişkeninin değeri ya da ifadesi yok", ad);
    }
  }

  // Callable only on an rvalue, because it moves the result out and leaves the object spent.
  Cozum hepsini_coz() && {
    for (const auto& [ad, kaynak] : kaynaklar_) {
      try {
        // A throw skips the pop_back in coz, so names from a failed walk may remain here and would
        // look like a cycle to the next variable.
        yigin_.clear();
        coz(ad);
      } catch (const DegiskenHata& hata) {
        cozum_.hatalar[ad] = hata.what();
      }
    }
    return std::move(cozum_);
  }

 private:
  bool tanimli(const std::string& ad) const { return kaynaklar_.contains(ad) || cozum_.hatalar.contains(ad); }

  const Json* kaynak_sec(const std::string& ad, const Json& tanim) const {
    // An override wins even when the definition has neither expression nor value. Otherwise a
    // blank ifade gives way to deger: "  " with deger 5 yields 5.
    if (ezmeler_.contains(ad)) return ezmeler_.at(ad);
    const Json& ifade = json::get(tanim, "ifade");
    if (ifade.is_string() && !text::is_blank(json::as_text(ifade))) return &ifade;
    return json::find(tanim, "deger");
  }

  double coz(const std::string& ad) {
    if (cozum_.degerler.contains(ad)) return cozum_.degerler.at(ad);
    if (cozum_.hatalar.contains(ad)) throw DegiskenHata(cozum_.hatalar.at(ad));
    if (yolda_bozulanlar_.contains(ad)) throw DegiskenHata(yolda_bozulanlar_.at(ad));
    // The name is still being evaluated, so it depends on itself. The message starts at its first
    // occurrence: with c, b, a on the stack and b asked for again, it reads "b → a → b" and leaves
    // c out.
    if (const auto ilk = std::ranges::find(yigin_, ad); ilk != yigin_.end()) {
      throw Dongu("Döngüsel bağımlılık: {} → {}", text::join(std::span(ilk, yigin_.end()), " → "), ad);
    }
    yigin_.push_back(ad);
    const double deger = hesapla(ad);
    yigin_.pop_back();
    // Stored only after everything it uses has been stored, which gives Degerler its promised
    // order.
    return cozum_.degerler[ad] = deger;
  }

  double hesapla(const std::string& ad) {
    const Ortam ortam = [&](const std::string& kullanilan) {
      // A faulty variable counts as defined, so its user gets the real cause from coz and not
      // "undefined name".
      if (!tanimli(kullanilan)) throw DegiskenHata("'{}' değişkeni: tanımsız ad '{}'", ad, kullanilan);
      return coz(kullanilan);
    };
    try {
      return ifade_hesapla(*kaynaklar_.at(ad), ortam, fmt::format("'{}' değişkeni", ad));
    } catch (const Dongu&) {
      // Not remembered, unlike other failures. If c uses b, and a and b use each other, c reports
      // "b → a → b", while a, on its own later turn, walks again and reports "a → b → a".
      throw;
    } catch (const DegiskenHata& hata) {
      yolda_bozulanlar_[ad] = hata.what();
      throw;
    }
  }

  std::unordered_map<std::string, const Json*> ezmeler_;
  OrderedMap<std::string, const Json*> kaynaklar_;
  std::vector<std::string> yigin_;
  /// Failures met on the way to another variable, so that a long faulty chain is walked only once. They join the
  /// errors when their turn in the table comes.
  std::unordered_map<std::string, std::string> yolda_bozulanlar_;
  Cozum cozum_;
};

}  // namespace

std::string ad_denetle(const Json& ad) {
  static const Regex AD_DESENI(R"([^\W\d_]\w*)");
  if (!ad.is_string()) throw DegiskenHata("Değişken adı yazı olmalı");
  // Normalizing comes before the checks, so a full-width spelling of "pi" is also recognized as
  // reserved.
  std::string normal = ad_normal(text::trim_view(json::as_text(ad)));
  if (normal.empty()) throw DegiskenHata("Değişken adı boş olamaz");
  if (!AD_DESENI.full_match(normal)) {
    throw DegiskenHata("'{}' geçerli bir ad değil: harfle başlamalı; yalnız harf, rakam ve alt çizgi içermeli", normal);
  }
  if (ayrilmis(normal)) throw DegiskenHata("'{}' ayrılmış bir sözcük (işlev ya da sabit); başka bir ad seçin", normal);
  return normal;
}

Cozum degiskenleri_coz(std::span<const Json> tanimlar, const Json& ezme) {
  Cozucu cozucu(ezme);
  for (const Json& tanim : tanimlar) {
    // An entry that is not an object is skipped without a message.
    if (tanim.is_object()) cozucu.tanimla(tanim);
  }
  return std::move(cozucu).hepsini_coz();
}

}  // namespace morvel::kovexparams
