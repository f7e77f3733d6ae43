// Evaluates the syntax tree of an expression, and words every refusal.
#include "cad/kovexparams/ifade.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>
#include <numbers>
#include <optional>
#include <span>
#include <vector>

#include "base/number.h"
#include "base/text.h"
#include "cad/kovexparams/sozdizim.h"

namespace morvel::kovexparams {
namespace {

using Tur = Dugum::Tur;
using Girdiler = std::span<const double>;

/// Nodes being evaluated at once, counted through the variables that an expression reaches.
constexpr int AZAMI_DERINLIK = 1000;

/// Rounding to more places than this changes no double, and to as many before the point leaves only zero.
constexpr double AZAMI_BASAMAK = 400;

// With one argument, ties go to the even neighbour under the default rounding mode: 2.5 gives 2
// and 3.5 gives 4. With two, the second is the number of places, cut to a whole number, and a
// negative one rounds before the point: 1234 to -2 places gives 1200.
double yuvarla(Girdiler x) {
  // Adding zero turns a negative zero into a positive one.
  if (x.size() == 1) return std::nearbyint(x[0]) + 0.0;
  // The clamp must come before the conversion, since a huge count of places such as 1e300 fits no
  // integer.
  return num::round(x[0], num::trunc_int(std::clamp(x[1], -AZAMI_BASAMAK, AZAMI_BASAMAK)));
}

/// An operation gives NaN outside its domain, and infinity for a result beyond the range of a double.
struct Fonksiyon {
  std::string_view ad;
  // Indexes its input without checking, relying on cagir to enforce en_az and en_cok first. A new
  // row that reads x[1] unconditionally needs en_az = 2.
  double (*islem)(Girdiler);
  std::size_t en_az = 1;
  std::size_t en_cok = 1;
};

/// Sorted by name, as messages list them.
constexpr Fonksiyon FONKSIYONLAR[] = {
    {"abs", [](Girdiler x) { return std::abs(x[0]); }},
    {"cos", [](Girdiler x) { return std::cos(num::radians(x[0])); }},
    {"max", [](Girdiler x) { return *std::ranges::max_element(x); }, 1, 32},
    {"min", [](Girdiler x) { return *std::ranges::min_element(x); }, 1, 32},
    {"round", yuvarla, 1, 2},
    {"sin", [](Girdiler x) { return std::sin(num::radians(x[0])); }},
    {"sqrt", [](Girdiler x) { return std::sqrt(x[0]); }},
    {"tan", [](Girdiler x) { return std::tan(num::radians(x[0])); }},
};

struct Sabit {
  std::string_view ad;
  double deger;
};

constexpr Sabit SABITLER[] = {{"pi", std::numbers::pi}};

// Serves both tables, since each row type has a member `ad`. The match is exact, so "Sin" is not
// found. The pointer leads into a constant table and stays valid.
template <class Satir, std::size_t N>
const Satir* bul(const Satir (&tablo)[N], std::string_view ad) {
  const Satir* satir = std::ranges::find(tablo, ad, &Satir::ad);
  return satir == std::end(tablo) ? nullptr : satir;
}

std::string izinli_islevler() {
  return text::join(FONKSIYONLAR, ", ", [](const Fonksiyon& fonksiyon) { return fonksiyon.ad; });
}

/// One level of evaluation. The count belongs to the thread, like the stack that it protects: an Ortam may start
/// another evaluation.
class Seviye {
 public:
  Seviye() { ++derinlik_; }
  // Runs during unwinding too, so a refused expression gives back all its levels. A copy would
  // give back a level that it never took, hence the deleted copy operations.
  ~Seviye() { --derinlik_; }
  Seviye(const Seviye&) = delete;
  Seviye& operator=(const Seviye&) = delete;

  // A variable defined as "b+1" takes two levels, one for the sum and one for the name, so a chain
  // of such variables is refused at its 501st link.
  bool cok_derin() const { return derinlik_ > AZAMI_DERINLIK; }

 private:
  static inline thread_local int derinlik_ = 0;
};

// Holds a reference and a view, so it must not outlive the call that made it. Every value that ev
// returns is finite: each branch checks its result or, like a sign or a constant, cannot leave the
// finite range.
class Hesap {
 public:
  Hesap(const Ortam& ortam, std::string_view baglam) : ortam_(ortam), baglam_(baglam) {}

  double hesapla(const Json& metin) const {
    // A plain number needs no parsing. Booleans, null, lists and objects are neither numbers nor
    // strings and are refused below.
    if (metin.is_number()) return sonlu(json::to_real(metin));
    if (!metin.is_string()) reddet("geçersiz değer");
    return ev(agac(text::trim_view(json::as_text(metin))));
  }

 private:
  template <class... Degerler>
  [[noreturn, gnu::noinline]] void reddet(fmt::format_string<Degerler...> neden, Degerler&&... degerler) const {
    throw DegiskenHata("{}: {}", baglam_, fmt::format(neden, std::forward<Degerler>(degerler)...));
  }

  double sonlu(double deger) const {
    if (!std::isfinite(deger)) reddet("sonuç tanımsız ya da sonsuz");
    return deger;
  }

  Dugum agac(std::string_view yazilan) const {
    // Trimmed again because "= 2^3" still has a space once the sign is gone.
    const std::string ifade = text::trim(text::remove_prefix(yazilan, "="));
    if (ifade.empty()) reddet("ifade boş");
    // Measured before the translation, so a "^" counts as one character although it becomes "**".
    if (text::length(ifade) > IFADE_UZUNLUK) reddet("ifade çok uzun");
    auto kok = ayristir(text::translate(ifade, {{"^", "**"}, {"×", "*"}, {"÷", "/"}}));
    if (!kok) reddet("'{}' ifadesi anlaşılamadı", yazilan);
    return std::move(*kok);
  }

  double ev(const Dugum& dugum) const {
    const Seviye seviye;
    // The check stands before any recursion, so the deepest node is refused instead of descending
    // further.
    if (seviye.cok_derin()) reddet("ifade çok karmaşık");
    switch (dugum.tur) {
      case Tur::sayi:
        return sonlu(dugum.deger);
      case Tur::ad:
        return ad_degeri(dugum.ad);
      case Tur::arti:
        return ev(dugum.altlar[0]);
      case Tur::eksi:
        return -ev(dugum.altlar[0]);
      case Tur::topla:
      case Tur::cikar:
      case Tur::carp:
      case Tur::bol:
      case Tur::kalan:
      case Tur::us: {
        // A statement of its own, because C++ does not fix the order in which arguments are
        // evaluated. When both sides are faulty, the left one is reported.
        const double sol = ev(dugum.altlar[0]);
        return sonlu(islem(dugum.tur, sol, ev(dugum.altlar[1])));
      }
      case Tur::cagri:
        return cagir(dugum);
      case Tur::izinsiz_cagri:
        reddet("yalnız izinli işlevler çağrılabilir ({})", izinli_islevler());
      case Tur::sayi_olmayan:
        reddet("yalnız sayı kullanılabilir");
      case Tur::oznitelik:
        reddet("nokta ile öznitelik erişimi kullanılamaz");
      case Tur::izinsiz:
        break;
    }
    reddet("bu ifade türüne izin verilmiyor");
  }

  double ad_degeri(const std::string& ad) const {
    // Constants come before the Ortam, so a variable could never replace `pi`; ad_denetle refuses
    // such a name through ayrilmis.
    if (const Sabit* sabit = bul(SABITLER, ad)) return sabit->deger;
    if (bul(FONKSIYONLAR, ad)) reddet("'{0}' bir işlev; parantezle çağırın, örn. {0}(30)", ad);
    return sonlu(ortam_(ad));
  }

  double islem(Tur tur, double sol, double sag) const {
    if (tur == Tur::topla) return sol + sag;
    if (tur == Tur::cikar) return sol - sag;
    if (tur == Tur::carp) return sol * sag;
    if (tur == Tur::us) return kuvvet(sol, sag);
    // Only division and remainder get this far. Negative zero compares equal to zero and is
    // refused as well.
    if (sag == 0) reddet("sıfıra bölme");
    return tur == Tur::bol ? sol / sag : num::mod(sol, sag);
  }

  double kuvvet(double taban, double us) const {
    // The order of these checks picks the message. pow would give infinity for 0^-1, which the
    // next line would report as a result too large.
    if (taban == 0 && us < 0) reddet("sıfıra bölme");
    // Tested on the absolute value, so a negative base is covered too: (-10)^401 is refused here.
    if (std::isinf(std::pow(std::abs(taban), us))) reddet("sonuç çok büyük");
    // (-2)^3 gives -8, but (-2)^0.5 has no real value and pow would return NaN.
    if (taban < 0 && !num::is_whole(us)) reddet("işlemin sonucu tanımsız (negatif sayının kesirli kuvveti)");
    return std::pow(taban, us);
  }

  double cagir(const Dugum& cagri) const {
    const Fonksiyon* fonksiyon = bul(FONKSIYONLAR, cagri.ad);
    if (!fonksiyon) reddet("'{}' işlevi kullanılamaz (izinliler: {})", cagri.ad, izinli_islevler());
    // Counted before the arguments are evaluated, so a wrong count is reported ahead of a fault
    // inside one of them.
    if (cagri.altlar.size() < fonksiyon->en_az || cagri.altlar.size() > fonksiyon->en_cok) {
      reddet("{}() için bağımsız değişken sayısı yanlış", cagri.ad);
    }
    std::vector<double> girdiler;
    for (const Dugum& girdi : cagri.altlar) girdiler.push_back(ev(girdi));

    const double sonuc = fonksiyon->islem(girdiler);
    // Checked here and not through sonlu, so that the message can name the function: sqrt(-1)
    // gives NaN and ends up here.
    if (std::isnan(sonuc)) reddet("{}() bu değer için tanımsız (örn. negatif sayının karekökü)", cagri.ad);
    if (std::isinf(sonuc)) reddet("{}() hesaplanamadı", cagri.ad);
    return sonuc;
  }

  const Ortam& ortam_;
  std::string_view baglam_;
};

}  // namespace

double ifade_hesapla(const Json& metin, const Ortam& ortam, std::string_view baglam) {
  return Hesap(ortam, baglam).hesapla(metin);
}

bool ayrilmis(std::string_view ad) { return bul(FONKSIYONLAR, ad) || bul(SABITLER, ad); }

// A full-width "m" and a plain "m" become one name, while "M" stays a different one.
std::string ad_normal(std::string_view ad) { return text::nfkc(ad); }

}  // namespace morvel::kovexparams
