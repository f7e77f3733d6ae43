// Models from text, and solids from the kernel's primitives.
#include "support/cad/cad.h"

#include <fmt/format.h>

#include <BRepPrimAPI_MakeBox.hxx>

#include "base/os/files.h"
#include "cad/kernel/kovexcore/sketch/eskiz_sekli.h"
#include "cad/kernel/kovexcore/stepio/yazma.h"

namespace morvel::test {

using namespace kovexcore;

KurCiktisi kur_model(std::string_view model, const KurAyari& ayar) { return kur(json::parse(model), ayar); }

// Doubled braces are fmt's escape for single ones. Empty text gives a model with an empty feature
// list, which `retleri_dene` relies on when `once` is empty.
KurCiktisi kur_ozellikler(std::string_view ozellikler, const KurAyari& ayar) {
  return kur_model(fmt::format(R"({{"ozellikler": [{}]}})", ozellikler), ayar);
}

// The check does not stop the test: the body is returned even after errors, so a caller may go on
// with whatever the build left.
TopoDS_Shape govde_kur(std::string_view ozellikler, const KurAyari& ayar) {
  const KurCiktisi cikti = kur_ozellikler(ozellikler, ayar);
  EXPECT_THAT(cikti.hatalar, testing::IsEmpty());
  return cikti.govde;
}

std::vector<std::string> hata_metinleri(const KurCiktisi& cikti) {
  std::vector<std::string> metinler;
  for (const KurHatasi& hata : cikti.hatalar) metinler.push_back(hata.mesaj);
  return metinler;
}

std::string dizi(std::initializer_list<std::string> parcalar) { return fmt::format("{}", fmt::join(parcalar, ", ")); }

std::string kayit(std::string_view id, std::string_view tur, std::string_view alanlar) {
  // The separator goes in only with further members, as JSON allows no trailing comma: ("d1",
  // "delik") gives {"id": "d1", "tur": "delik"}. Nothing is escaped, so the arguments must not
  // hold bare quotes.
  return fmt::format(R"({{"id": "{}", "tur": "{}"{}{}}})", id, tur, alanlar.empty() ? "" : ", ", alanlar);
}

void retleri_dene(std::string_view once, const std::vector<Ret>& retler) {
  // The reference volume comes from `once` alone, and `govde_kur` also reports it if that base is
  // itself at fault.
  const double onceki_hacim = hacim(govde_kur(once));
  for (const Ret& ret : retler) {
    SCOPED_TRACE(ret.ozellikler);
    const KurCiktisi cikti =
        kur_ozellikler(once.empty() ? ret.ozellikler : fmt::format("{}, {}", once, ret.ozellikler));
    // Matches the whole list, so a second message fails the case as much as a missing one.
    EXPECT_THAT(hata_metinleri(cikti), testing::ElementsAre(ret.mesaj));
    EXPECT_NEAR(hacim(cikti.govde), onceki_hacim, 1e-6);
  }
}

std::string eskiz(std::string_view id, std::string_view sekiller, std::string_view duzlem) {
  return fmt::format(R"({{"id": "{}", "tur": "eskiz", "duzlem": {}, "sekiller": [{}]}})", id, duzlem, sekiller);
}

std::string cizgiler(const Points2& noktalar) {
  std::string metin;
  // Starting at 1 lets none or one point give empty text. Three points give two lines, and nothing
  // joins the last point to the first.
  for (std::size_t i = 1; i < noktalar.size(); ++i) {
    metin += (i > 1 ? ", " : "") + json::write(EskizSekli::cizgi(noktalar[i - 1], noktalar[i]));
  }
  return metin;
}

// The sketch record comes before the extrusion, which refers to it by its id. The result is two
// records, ready to be joined with more by a comma.
std::string blok(double x, double y, double z) {
  return eskiz("blok-eskiz", json::write(EskizSekli::dikdortgen({0, 0}, {x, y}))) +
         fmt::format(R"(, {{"id": "blok", "tur": "ekstruzyon", "eskiz": "blok-eskiz", "mesafe": {}}})", z);
}

TopoDS_Shape kutu_kati(Vec3 boyut, Vec3 kose) { return BRepPrimAPI_MakeBox(pnt(kose), pnt(kose + boyut)).Shape(); }

Box3 sinirlar(const TopoDS_Shape& sekil) {
  const Bnd_Box sinir = eniyi_kutu(sekil);
  // A void box has no corners to ask for, and the kernel throws if asked, so an empty shape gives
  // a default box.
  return sinir.IsVoid() ? Box3() : Box3{vec3(sinir.CornerMin()), vec3(sinir.CornerMax())};
}

void cekirdegi_bozan_step_yaz(const fs::path& yol) {
  kovexcore::step_yaz(govde_kur(blok(100, 50, 3)), yol);
  std::string baytlar = os::read_file(yol);
  constexpr std::string_view VEKTOR = "VECTOR('',";
  // Each replacement lies behind `bas`, so going on from the next character skips no entity even
  // when the text changes length.
  for (std::size_t bas = baytlar.find(VEKTOR); bas != std::string::npos; bas = baytlar.find(VEKTOR, bas + 1)) {
    const std::size_t yon = bas + VEKTOR.size();
    // The nearest '#' before the keyword starts the entity's own number. In "#15 =
    // VECTOR('',#16,1.);" the direction #16 is replaced by "#15 ", taken up to the equals sign
    // with its space, which STEP permits there.
    const std::size_t kayit = baytlar.rfind('#', bas);
    const std::string kendisi = baytlar.substr(kayit, baytlar.find('=', kayit) - kayit);
    baytlar.replace(yon, baytlar.find(',', yon) - yon, kendisi);
  }
  os::write_file(yol, baytlar);
}

}  // namespace morvel::test
