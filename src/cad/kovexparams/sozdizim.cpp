// A recursive-descent parser for expressions. It knows a far wider grammar than the evaluator accepts.
#include "cad/kovexparams/sozdizim.h"

#include <algorithm>
#include <span>
#include <utility>

#include "cad/kovexparams/sozcuk.h"

namespace morvel::kovexparams {
namespace {

using Tur = Dugum::Tur;

/// Each level of brackets takes two of these.
constexpr int AZAMI_IC_ICE = 400;

struct Islec {
  std::string_view isaret;
  int oncelik;
  Tur tur = Tur::izinsiz;
};

constexpr int EN_GEVSEK = 1;
constexpr int DEGIL_ONCELIGI = 3;
constexpr int KARSILASTIRMA_ONCELIGI = 4;
constexpr int ISARET_ONCELIGI = 10;

/// Binary operators that group from left to right. Here "not" is the first word of "not in".
constexpr Islec ISLECLER[] = {
    {"or", 1},
    {"and", 2},
    {"<", 4},
    {">", 4},
    {"<=", 4},
    {">=", 4},
    {"==", 4},
    {"!=", 4},
    {"in", 4},
    {"not", 4},
    {"is", 4},
    {"|", 5},
    {"&", 6},
    {"<<", 7},
    {">>", 7},
    {"+", 8, Tur::topla},
    {"-", 8, Tur::cikar},
    {"*", 9, Tur::carp},
    {"/", 9, Tur::bol},
    {"%", 9, Tur::kalan},
    {"//", 9},
    {"@", 9},
};

constexpr Islec ONEKLER[] = {{"not", DEGIL_ONCELIGI},
                             {"+", ISARET_ONCELIGI, Tur::arti},
                             {"-", ISARET_ONCELIGI, Tur::eksi},
                             {"~", ISARET_ONCELIGI}};

struct SozdizimHatasi {};

template <class... Altlar>
Dugum dugum(Tur tur, Altlar... altlar) {
  Dugum sonuc{tur};
  if (tur != Tur::izinsiz) (sonuc.altlar.push_back(std::move(altlar)), ...);
  return sonuc;
}

class Ayristirici {
 public:
  explicit Ayristirici(std::span<const Sozcuk> sozcukler) : sozcukler_(sozcukler) {}

  Dugum tum_metin() {
    Dugum kok = ifade();
    while (al(",")) {
      kok = {};
      if (siradaki().tur == Sozcuk::Tur::son || siradaki().tur == Sozcuk::Tur::satir_sonu) break;
      ifade();
    }
    while (al(Sozcuk::Tur::satir_sonu)) continue;
    bekle(Sozcuk::Tur::son);
    return kok;
  }

 private:
  const Sozcuk& siradaki(std::size_t ileri = 0) const {
    return sozcukler_[std::min(konum_ + ileri, sozcukler_.size() - 1)];
  }

  bool bak(std::string_view isaret, std::size_t ileri = 0) const {
    return siradaki(ileri).tur == Sozcuk::Tur::isaret && siradaki(ileri).metin == isaret;
  }

  bool bak(Sozcuk::Tur tur) const { return siradaki().tur == tur; }

  bool al(auto aranan) {
    if (!bak(aranan)) return false;
    ++konum_;
    return true;
  }

  void bekle(auto aranan) {
    if (!al(aranan)) throw SozdizimHatasi{};
  }

  const Islec* islec_al(std::span<const Islec> tablo, int en_az_oncelik) {
    const auto islec = std::ranges::find_if(tablo, [&](const Islec& aday) { return bak(aday.isaret); });
    if (islec == tablo.end() || islec->oncelik < en_az_oncelik) return nullptr;
    ++konum_;
    return &*islec;
  }

  /// Every cycle of the grammar passes through here. A failure abandons the parser, so the count is not unwound.
  Dugum ic_ice(auto kural) {
    if (++derinlik_ > AZAMI_IC_ICE) throw SozdizimHatasi{};
    Dugum sonuc = kural();
    --derinlik_;
    return sonuc;
  }

  /// Items parted by commas, up to and including `kapanis`. A last comma may stand before it.
  void ogeler(std::string_view kapanis, auto oge) {
    while (!al(kapanis)) {
      oge();
      if (!bak(kapanis)) bekle(",");
    }
  }

  Dugum ifade() {
    return ic_ice([&] {
      if (al("lambda")) return adsiz_islev();
      Dugum sonuc = ikili(EN_GEVSEK);
      if (!al("if")) return sonuc;
      ikili(EN_GEVSEK);
      bekle("else");
      ifade();
      return Dugum{};
    });
  }

  Dugum adsiz_islev() {
    ogeler(":", [&] {
      if (al("/") || (al("*") && bak(","))) return;
      al("**");
      bekle(Sozcuk::Tur::ad);
      if (al("=")) ifade();
    });
    ifade();
    return {};
  }

  Dugum ikili(int en_az_oncelik) {
    Dugum sol = onekli(en_az_oncelik);
    while (const Islec* islec = islec_al(ISLECLER, en_az_oncelik)) {
      if (islec->isaret == "not") bekle("in");
      if (islec->isaret == "is") al("not");
      sol = dugum(islec->tur, std::move(sol), ikili(islec->oncelik + 1));
    }
    return sol;
  }

  Dugum onekli(int en_az_oncelik) {
    return ic_ice([&] {
      if (const Islec* onek = islec_al(ONEKLER, en_az_oncelik)) return dugum(onek->tur, ikili(onek->oncelik));
      Dugum taban = sonekli();
      if (!al("**")) return taban;
      return dugum(Tur::us, std::move(taban), onekli(ISARET_ONCELIGI));
    });
  }

  Dugum sonekli() {
    Dugum sonuc = temel();
    while (true) {
      if (al("(")) {
        sonuc = cagri(sonuc);
      } else if (al("[")) {
        if (bak("]")) throw SozdizimHatasi{};
        ogeler("]", [&] { dilim(); });
        sonuc = {};
      } else if (al(".")) {
        bekle(Sozcuk::Tur::ad);
        sonuc = {Tur::oznitelik};
      } else {
        return sonuc;
      }
    }
  }

  Dugum cagri(const Dugum& cagrilan) {
    Dugum sonuc{.tur = cagrilan.tur == Tur::ad ? Tur::cagri : Tur::izinsiz_cagri, .ad = cagrilan.ad};
    bool adli_goruldu = false;
    ogeler(")", [&] {
      const bool adli = al("**") || (bak("=", 1) && al(Sozcuk::Tur::ad) && al("="));
      const bool yildizli = !adli && al("*");
      if (adli || yildizli) {
        sonuc.tur = Tur::izinsiz_cagri;
        adli_goruldu |= adli;
        ifade();
        return;
      }
      if (adli_goruldu) throw SozdizimHatasi{};
      sonuc.altlar.push_back(ifade());
      if (uretec(")")) sonuc.altlar.back() = {};
    });
    return sonuc;
  }

  void dilim() {
    if (!bak(":")) ifade();
    for (int sinir = 0; sinir < 2 && al(":"); ++sinir) {
      if (!bak(":") && !bak(",") && !bak("]")) ifade();
    }
  }

  /// The "for ... in ... if ..." clauses of a comprehension, which must reach up to `kapanis`.
  bool uretec(std::string_view kapanis) {
    if (!bak("for") && !bak("async")) return false;
    while (!bak(kapanis)) {
      al("async");
      bekle("for");
      ogeler("in", [&] { ikili(KARSILASTIRMA_ONCELIGI + 1); });
      do ikili(EN_GEVSEK);
      while (al("if"));
    }
    return true;
  }

  Dugum temel() {
    const Sozcuk& sozcuk = siradaki();
    if (al(Sozcuk::Tur::sayi)) return {.tur = Tur::sayi, .deger = sozcuk.deger};
    if (al(Sozcuk::Tur::ad)) return {.tur = Tur::ad, .ad = sozcuk.metin};
    if (al(Sozcuk::Tur::sanal_sayi) || al("True") || al("False") || al("None") || al("...")) return {Tur::sayi_olmayan};
    if (al("(")) return parantez();
    if (al("[")) return liste();
    if (al("{")) return kume();
    bekle(Sozcuk::Tur::yazi);
    while (al(Sozcuk::Tur::yazi)) continue;
    return {Tur::sayi_olmayan};
  }

  Dugum parantez() {
    if (al(")")) return {};
    Dugum ic = ifade();
    if (al(")")) return ic;
    if (!uretec(")")) bekle(",");
    ogeler(")", [&] { ifade(); });
    return {};
  }

  Dugum liste() {
    ogeler("]", [&] {
      ifade();
      uretec("]");
    });
    return {};
  }

  /// A set or a map; the first item decides which.
  Dugum kume() {
    std::optional<bool> esleme;
    ogeler("}", [&] {
      bool cift = al("**");
      ifade();
      if (!cift && al(":")) {
        cift = true;
        ifade();
      }
      if (esleme.value_or(cift) != cift) throw SozdizimHatasi{};
      esleme = cift;
      uretec("}");
    });
    return {};
  }

  std::span<const Sozcuk> sozcukler_;
  std::size_t konum_ = 0;
  int derinlik_ = 0;
};

}  // namespace

std::optional<Dugum> ayristir(std::string_view metin) {
  const auto sozcukler = sozcuklere_ayir(metin);
  if (!sozcukler) return std::nullopt;
  try {
    return Ayristirici(*sozcukler).tum_metin();
  } catch (const SozdizimHatasi&) {
    return std::nullopt;
  }
}

}  // namespace morvel::kovexparams
