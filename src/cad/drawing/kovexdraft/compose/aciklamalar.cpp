// The user's own dimensions, notes, details and sections, stored under "resim" → "olculer" of the model.
// Each names a view "g" and a kind "t", and has its points in that view's coordinates.
#include "base/order.h"
#include "cad/drawing/kovexdraft/compose/resim.h"
#include "cad/drawing/kovexdraft/views/kesit.h"

namespace morvel::kovexdraft {
namespace {

using namespace kovexbase;

// A detail's magnification multiplies the scale of its view: on a view drawn at 0.5, the default
// of 2 gives a detail at full size. One below 0.1 or above 50 leaves the detail undrawn.
constexpr double VARSAYILAN_BUYUTME = 2;
constexpr double EN_AZ_BUYUTME = 0.1;
constexpr double EN_COK_BUYUTME = 50;
/// In paper mm, from a view to a section of it for which the user chose no place.
constexpr double KESIT_ARALIGI = 40;

/// Hands out each letter once, and "?" when none is left.
class Harfler {
 public:
  std::string kesit_icin() { return al(0); }
  /// "A" is left to the sections.
  std::string detay_icin() { return al(1); }

 private:
  std::string al(std::size_t baslangic) {
    // Finds the first letter at or after the start that nobody holds. Two details followed by two
    // sections get the second and third letters, then the first and the fourth. Details never go
    // back to the first letter, so they can run out while a section still finds it free.
    const std::size_t sira = HARFLER.find_first_not_of(alinanlar_, baslangic);
    if (sira == HARFLER.npos) return "?";
    alinanlar_ += HARFLER[sira];
    return {HARFLER[sira]};
  }

  // Shared by sections and details, so that no letter stands for two things in one drawing.
  std::string alinanlar_;
};

/// One annotation on the view that it names.
struct Aciklama {
  Resim& resim;
  Harfler& harfler;
  Deger kayit;
  Gorunus gorunus;
  GorunusYeri yer;

  // Points go through the view's mapping, but lengths do not: a radius has to be multiplied by
  // yer.s by the caller.
  Vec2 kagitta(std::string_view anahtar) const { return yer.esleme()(kayit[anahtar].vec2()); }
  std::string metin(std::string_view anahtar) const { return kayit.dolu(anahtar).metin(""); }
  OlcuEkleri ekler() const { return {metin("on"), metin("ek")}; }
};

/// Where the annotation's text went; nothing if it was not drawn.
using YaziYeri = std::optional<Vec2>;

// The text gives the size in the view's own units, while the circle is measured at paper size.
// With r = 5 on a view at 0.5, "cap" reads Ø10 and "yaricap" R5, both on a circle of radius 2.5 on
// paper. A text of the user's own replaces the measured one and still gets the additions before
// and after it.
YaziYeri daireyi_olc(const Aciklama& aciklama, std::string_view simge, double yaricap_kati) {
  const double r = aciklama.kayit["r"].sayi();
  const std::string deger = aciklama.kayit.dolu("metin").metin(std::string(simge) + sayi(yaricap_kati * r));
  return aciklama.resim.pafta.olcu_cap(aciklama.kagitta("c"), r * aciklama.yer.s, aciklama.kagitta("p"),
                                       aciklama.ekler().sar(deger));
}

YaziYeri boyu_olc(const Aciklama& aciklama, OlcuTuru tur) {
  // Measured between the unmapped points, so that the view's scale does not enter the value. From
  // (0, 0) to (30, 40) the three kinds give 30 across, 40 upright and 50 aligned.
  const Vec2 fark = aciklama.kayit["b"].vec2() - aciklama.kayit["a"].vec2();
  const double deger = tur == OlcuTuru::hizali ? fark.length() : std::abs(tur == OlcuTuru::yatay ? fark.x : fark.y);
  return aciklama.resim.pafta.olcu_iki_nokta(aciklama.kagitta("a"), aciklama.kagitta("b"), aciklama.kagitta("p"), tur,
                                             deger, aciklama.ekler());
}

YaziYeri aciyi_olc(const Aciklama& aciklama) {
  return aciklama.resim.pafta.olcu_aci(aciklama.kagitta("a"), aciklama.kagitta("b"), aciklama.kagitta("c"),
                                       aciklama.kagitta("d"), aciklama.kagitta("p"), aciklama.ekler());
}

YaziYeri notu_yaz(const Aciklama& aciklama) {
  const Deger ad = aciklama.kayit["sembol"];
  // An unknown symbol is no error: the note is written without one.
  const Sembol sembol = ad == "puruz" ? Sembol::puruz : ad == "kaynak" ? Sembol::kaynak : Sembol::yok;
  return aciklama.resim.pafta.not_yaz(aciklama.kagitta("a"), aciklama.kagitta("p"), aciklama.metin("m"), sembol);
}

YaziYeri detay_ciz(const Aciklama& aciklama) {
  const double r = aciklama.kayit["r"].sayi();
  const double buyutme = aciklama.kayit.dolu("k").sayi(VARSAYILAN_BUYUTME);
  if (r <= 0 || buyutme < EN_AZ_BUYUTME || buyutme > EN_COK_BUYUTME) return std::nullopt;
  // The letter is asked for after the range check and after the points are read, as the fields are
  // evaluated in this order. A detail that is rejected or lacks a point therefore uses up no
  // letter.
  const Detay detay{.merkez = aciklama.kayit["c"].vec2(),
                    .yaricap = r,
                    .kaynak = aciklama.yer.esleme(),
                    .yer = aciklama.kagitta("p"),
                    .olcek = aciklama.yer.s * buyutme,
                    .harf = aciklama.harfler.detay_icin(),
                    .ad = ETIKET.detay(aciklama.resim.ayar.dil)};
  return aciklama.resim.pafta.detay(aciklama.resim.gorunusler.at(aciklama.gorunus), detay);
}

/// The section along a trace, or a warning. It stands upright unless its plane is level.
std::optional<KesitSonucu> kes(Resim& resim, const Bakis& ana, const KesitIzi& iz) {
  if (resim.agir) {
    resim.uyar(ETIKET.hizli_kesit);
    return std::nullopt;
  }
  // The trace's normal is given on the screen; the view's two axes carry it into the model.
  const Vec3 n = ana.x * iz.n_ekran.x + ana.y() * iz.n_ekran.y;
  // For an upright plane this is the horizontal direction within it: n = (0, -1, 0) gives (1, 0,
  // 0). For a level plane that formula would shrink to a zero vector, so the view's own right is
  // taken.
  const Vec3 sag = std::abs(n.z) < 0.5 ? Vec3{-n.y, n.x, 0} : ana.x;
  // Reversing the trace flips n, so the offset must change sign with it. For k = 30, a reversed
  // trace gives c = -30: the same plane, looked at from the other side.
  const double c = iz.k * (iz.dikey ? iz.n_ekran.x : iz.n_ekran.y);
  std::optional<KesitSonucu> kesit = dene([&] { return kesit_dilim(resim.govde, n, c, sag); });
  if (!kesit) resim.uyar(ETIKET.kesit_yok);
  return kesit;
}

YaziYeri kesit_ciz(const Aciklama& aciklama) {
  Pafta& pafta = aciklama.resim.pafta;
  const GorunusYeri& yer = aciklama.yer;
  const std::string harf = aciklama.harfler.kesit_icin();
  const bool dikey = aciklama.kayit["e"] == "dikey";
  // The axis is the normal of the trace: an upright trace looks sideways. Any "e" other than
  // "dikey" counts as a level trace.
  const Vec2 eksen = dikey ? Vec2{1, 0} : Vec2{0, 1};
  const KesitIzi iz{dikey, aciklama.kayit["k"].sayi(), aciklama.kayit.bayrak("ters") ? -eksen : eksen};
  const Vec2 harf_yeri = pafta.kesit_isareti(yer, iz, harf);

  const std::optional<KesitSonucu> kesit = kes(aciklama.resim, bakis(aciklama.gorunus), iz);
  // The trace is marked before the cut is tried, so it stays on the sheet when no section comes of
  // it, and its letter's place is then the annotation's.
  if (!kesit) return harf_yeri;

  const Vec2 yari = kesit->kutu.size() * (yer.s / 2);
  // "p" is where the section's centre goes. Without it, half the section's width is added so that
  // the gap is measured to its near edge: a view from x = 100, 60 wide, and a section 20 wide on
  // paper put the centre at 100 + 60 + 40 + 10 = 210.
  const Vec2 merkez = aciklama.kayit.bayrak("p") ? aciklama.kagitta("p")
                                                 : Vec2{yer.x0 + yer.w + KESIT_ARALIGI + yari.x, yer.y0 + yer.h / 2};
  const Esleme esleme{merkez, kesit->kutu.center(), yer.s};
  pafta.tara(Sinif::tarama, kesit->alanlar, esleme);
  pafta.gorunus_ciz(*kesit, esleme);
  return pafta.yazi(merkez - Vec2{0, yari.y + KESIT_BASLIGI_ARALIGI}, harf + "-" + harf, BASLIK_H, Hiza::orta);
}

struct AciklamaTuru {
  std::string_view ad;
  YaziYeri (*ciz)(const Aciklama&);
};

// The names are matched exactly against "t". A new kind needs a row here and a function that
// returns where its text went.
constexpr AciklamaTuru TURLER[] = {
    {"yatay", [](const Aciklama& aciklama) { return boyu_olc(aciklama, OlcuTuru::yatay); }},
    {"dikey", [](const Aciklama& aciklama) { return boyu_olc(aciklama, OlcuTuru::dikey); }},
    {"hizali", [](const Aciklama& aciklama) { return boyu_olc(aciklama, OlcuTuru::hizali); }},
    {"cap", [](const Aciklama& aciklama) { return daireyi_olc(aciklama, "Ø", 2); }},
    {"yaricap", [](const Aciklama& aciklama) { return daireyi_olc(aciklama, "R", 1); }},
    {"aci", aciyi_olc},
    {"not", notu_yaz},
    {"detay", detay_ciz},
    {"kesit", kesit_ciz},
};

/// Throws for a value that is missing, or is no finite number.
YaziYeri aciklamayi_ciz(Resim& resim, Harfler& harfler, Deger kayit) {
  // gorunusu_ciz enters a view here as it draws it, so the views have to be drawn before the
  // annotations. It enters no isometric view, no flat pattern and no view without room; an
  // annotation that names one of these is skipped.
  const std::map<Gorunus, GorunusYeri>& yerler = resim.sozluk().gorunusler;
  const std::optional<Gorunus> gorunus = gorunus_bul(kayit["g"].metin());
  const AciklamaTuru* tur = order::first_where(TURLER, [&](const AciklamaTuru& aday) { return kayit["t"] == aday.ad; });
  if (!gorunus || !yerler.contains(*gorunus) || !tur) return std::nullopt;
  return tur->ciz({resim, harfler, kayit, *gorunus, yerler.at(*gorunus)});
}

}  // namespace

void aciklamalari_ciz(Resim& resim) {
  Harfler harfler;
  if (resim.ayar.kesit) harfler.kesit_icin();  // The front view's section owns "A", even if it was not made.

  const std::span<const Json> kayitlar = json::if_truthy(json::get(resim.model, "resim"), "olculer").list();
  for (std::size_t i = 0; i < kayitlar.size(); ++i) {
    // Two levels of "nothing" become one: a record that throws counts as not drawn, and the ones
    // after it are still tried.
    const YaziYeri yer = dene([&] { return aciklamayi_ciz(resim, harfler, kayitlar[i]); }).value_or(std::nullopt);
    // The index is the record's place in the user's list, not a count of those drawn. If the
    // second of three is skipped, the entries are 0 and 2.
    if (yer) resim.sozluk().elle.push_back({i, yuvarla(*yer)});
  }
}

}  // namespace morvel::kovexdraft
