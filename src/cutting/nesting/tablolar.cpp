// The rows and the drawing data of a nesting result.
#include "cutting/nesting/tablolar.h"

#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <utility>

#include "base/number.h"
#include "base/order.h"
#include "base/text.h"

namespace morvel::nesting {
namespace {

// Turns a ratio into a percentage with one decimal: 0.8731 becomes 87.3.
double yuzde(double oran) { return num::round(oran * 100, 1); }

/// Calls `isle` with every sheet, its group and its number in the group.
template <class Isle>
void her_levha(std::span<const GrupSonucu> sonuclar, Isle isle) {
  for (const GrupSonucu& grup : sonuclar) {
    // The number starts again at 1 in each group and counts every sheet, so the tables and the
    // drawing data that go through here give the same sheet the same number.
    int no = 0;
    for (const Levha& levha : grup.levhalar) isle(grup, ++no, levha);
  }
}

std::string kaynak_metni(const Levha& levha) { return text::join_non_empty({levha.kaynak_adi(), levha.etiket}, " "); }

/// The sizes that have to be bought, standard ones first.
std::string alinan_ebatlar(const GrupSonucu& grup) {
  // The sets list each size once, however many sheets of it there are, in the order of their text.
  // A stock sheet goes into neither set, since it need not be bought.
  std::set<std::string> standart;
  std::set<std::string> ozel;
  for (const Levha& levha : grup.levhalar) {
    if (levha.kaynak == LevhaKaynagi::kStandart) standart.insert(levha.ebat_metni());
    if (levha.kaynak == LevhaKaynagi::kOzel) ozel.insert(levha.ebat_metni() + " (ÖZEL SİPARİŞ)");
  }
  return text::join_non_empty({text::join(standart, ", "), text::join(ozel, ", ")}, ", ");
}

Row ozet_satiri(const GrupSonucu& grup) {
  // The sizes are printed without decimals: a part of 1250.4 by 300 reads "1250x300" after its
  // name.
  const auto olcusuyle = [](const KutuParca& parca) {
    return fmt::format("{} {:.0f}x{:.0f}", parca.ad, parca.en, parca.boy);
  };
  // The cells must stay in the order of OZET_BASLIKLAR. The fill of the last sheet needs the test
  // for an empty group, because back() on an empty list is undefined; such a group gets an empty
  // cell there.
  return {grup.kalinlik,
          grup.kalite,
          order::sum(grup.levhalar, [](const Levha& levha) { return levha.parcalar.size(); }),
          grup.stok_adet(),
          grup.standart_adet(),
          grup.ozel_adet(),
          alinan_ebatlar(grup),
          num::round(grup.toplam_alan(), 2),
          num::round(grup.kullanilan(), 2),
          yuzde(grup.fire()),
          grup.levhalar.empty() ? Cell() : Cell(yuzde(grup.levhalar.back().kullanim())),
          grup.sigmayan.size(),
          grup.dxfsiz,
          text::join(grup.sigmayan, "; ", olcusuyle)};
}

/// Both fills relate the true-shape run's part area to a run's sheet area, since boxes overstate their parts.
struct Karsilastirma {
  int kutu_levha = 0;
  int sekil_levha = 0;
  double parca_m2 = 0;
  double kutu_m2 = 0;
  double sekil_m2 = 0;

  // Adds counts and areas, not percentages, so that the total row weighs groups by area. With 1 of
  // 2 m² and 9 of 10 m² filled, the total shows 10 / 12 = 83.3 %, not the mean of 50 and 90.
  void ekle(const Karsilastirma& diger) {
    kutu_levha += diger.kutu_levha;
    sekil_levha += diger.sekil_levha;
    parca_m2 += diger.parca_m2;
    kutu_m2 += diger.kutu_m2;
    sekil_m2 += diger.sekil_m2;
  }

  Row satir(Cell kalinlik, std::string kalite) const {
    // A run without sheets has no area to divide by, so its fill stays an empty cell instead of 0
    // %.
    const auto doluluk = [&](double levha_m2) { return levha_m2 == 0 ? Cell() : Cell(yuzde(parca_m2 / levha_m2)); };
    // The gain is a difference in percentage points: 6 m² of parts on 10 m² and on 8 m² give 75 -
    // 60 = 15. It is rounded after subtracting, so it can differ slightly from the difference of
    // the two rounded columns.
    const Cell kazanc = kutu_m2 == 0 || sekil_m2 == 0 ? Cell() : Cell(yuzde(parca_m2 / sekil_m2 - parca_m2 / kutu_m2));
    return {std::move(kalinlik),      std::move(kalite),      kutu_levha,        sekil_levha,
            kutu_levha - sekil_levha, doluluk(kutu_m2),       doluluk(sekil_m2), kazanc,
            num::round(kutu_m2, 2),   num::round(sekil_m2, 2)};
  }
};

Json parca_verisi(const Yerlesim& parca) {
  // Stays null until the first push_back makes it an array, so a part without an outline is
  // written as null and not as an empty list.
  Json poli;
  for (const Vec2 nokta : parca.poli) poli.push_back(Json::array({nokta.x, nokta.y}));
  return Json::array({parca.x, parca.y, parca.en, parca.boy, parca.objekt_id, std::move(poli)});
}

Json levha_verisi(const GrupSonucu& grup, int no, const Levha& levha) {
  Json parcalar = Json::array();
  for (const Yerlesim& parca : levha.parcalar) parcalar.push_back(parca_verisi(parca));
  Json artik;
  // The remnant belongs to the group but is drawn on one sheet, the last. `no` counts from 1, so
  // it equals the size of the list there; the other sheets carry null.
  if (grup.artik && no == std::ssize(grup.levhalar)) {
    artik = Json::array({grup.artik->x, grup.artik->y, grup.artik->en, grup.artik->boy});
  }
  return {{"grup", grup.grup_etiketi()},
          {"no", no},
          {"en", levha.en},
          {"boy", levha.boy},
          {"kaynak", levha.kaynak_adi()},
          {"kullanim", yuzde(levha.kullanim())},
          {"parcalar", std::move(parcalar)},
          {"artik", std::move(artik)}};
}

}  // namespace

std::vector<Row> nesting_ozeti(std::span<const GrupSonucu> sonuclar) {
  std::vector<Row> satirlar;
  // Goes over the groups rather than through her_levha, so that a group without a single sheet
  // still gets its row, with its parts that did not fit.
  for (const GrupSonucu& grup : sonuclar) satirlar.push_back(ozet_satiri(grup));
  return satirlar;
}

std::vector<Row> nesting_yerlesim(std::span<const GrupSonucu> sonuclar) {
  std::vector<Row> satirlar;
  her_levha(sonuclar, [&](const GrupSonucu& grup, int no, const Levha& levha) {
    const std::string ebat = levha.ebat_metni();
    const std::string kaynak = kaynak_metni(levha);
    // A sheet to buy is named by the grade it is bought in, which purchasing orders by; stock is what it is.
    const std::string kalite =
        levha.kaynak == LevhaKaynagi::kStok ? grup.kalite : grup.levha_kalitesi().value_or(grup.kalite);
    for (const Yerlesim& parca : levha.parcalar) {
      // One row per piece, in the order of YERLESIM_BASLIKLAR, so a sheet without pieces leaves no
      // row. Shelf packing stores the sides as the piece lies: a 300 by 100 part that was turned
      // appears as 100 by 300 with "90°".
      satirlar.push_back({grup.kalinlik, kalite, no, ebat, kaynak, parca.objekt_id, parca.ad, num::round_int64(parca.x),
                          num::round_int64(parca.y), num::round_int64(parca.en), num::round_int64(parca.boy),
                          parca.dondu ? "90°" : ""});
    }
  });
  return satirlar;
}

std::vector<Row> levha_kullanim_satirlari(std::span<const GrupSonucu> sonuclar) {
  std::vector<Row> satirlar;
  her_levha(sonuclar, [&](const GrupSonucu& grup, int no, const Levha& levha) {
    satirlar.push_back({grup.kalinlik, grup.kalite_etiketi(), no, levha.ebat_metni(), kaynak_metni(levha),
                        levha.parcalar.size(), num::round(levha.kullanilan_m2(), 3), yuzde(levha.kullanim())});
  });
  return satirlar;
}

std::vector<Row> artik_satirlari(std::span<const GrupSonucu> sonuclar) {
  std::vector<Row> satirlar;
  her_levha(sonuclar, [&](const GrupSonucu& grup, int no, const Levha& levha) {
    // Left inside the callback, so sheets passed over still count: a stock sheet after a standard
    // one is reported as "levha 2".
    if (levha.kaynak != LevhaKaynagi::kStok) return;
    // The name ends in an underscore because `not` is an operator in C++.
    const std::string not_ = fmt::format("levha {}, kullanım %{:.1f}{}", no, levha.kullanim() * 100,
                                         levha.artik_id ? " — kayıtlı artık" : "");
    satirlar.push_back({"Kullanıldı (stok/artık)", grup.kalinlik, grup.kalite_etiketi(), num::trunc_int64(levha.en),
                        num::trunc_int64(levha.boy), "", levha.etiket.empty() ? "stok" : levha.etiket, not_});
  });
  // A second pass, so that the remnants left over come after the used sheets of all groups. A
  // remnant without a grade of its own takes the group's label.
  for (const GrupSonucu& grup : sonuclar) {
    if (!grup.artik) continue;
    const GrupArtigi& artik = *grup.artik;
    satirlar.push_back({"Yeni artık", grup.kalinlik, artik.kalite.empty() ? grup.kalite_etiketi() : artik.kalite,
                        artik.en, artik.boy, artik.kg, fmt::format("levha {} ({})", artik.levha_no, artik.levha),
                        "stoğa kaydedilebilir"});
  }
  return satirlar;
}

std::vector<Row> karsilastirma_satirlari(std::span<const GrupSonucu> sekil_sonuc,
                                         std::span<const GrupSonucu> kutu_sonuc) {
  // The keys view the grade texts of `kutu_sonuc`, which outlives the map. Thickness is matched
  // exactly, so both runs must carry the very same number for a group.
  std::map<std::pair<double, std::string_view>, const GrupSonucu*> kutular;
  for (const GrupSonucu& kutu : kutu_sonuc) kutular[{kutu.kalinlik, kutu.kalite}] = &kutu;

  std::vector<Row> satirlar;
  Karsilastirma toplam;
  for (const GrupSonucu& sekil : sekil_sonuc) {
    const auto esi = kutular.find({sekil.kalinlik, sekil.kalite});
    // A group missing from the box run has nothing to be compared with. One found in the box run
    // alone is not reached, as the loop follows the true-shape run.
    if (esi == kutular.end()) continue;
    const GrupSonucu& kutu = *esi->second;
    if (kutu.levhalar.empty() && sekil.levhalar.empty()) continue;
    const Karsilastirma grup{static_cast<int>(kutu.levhalar.size()), static_cast<int>(sekil.levhalar.size()),
                             sekil.kullanilan(), kutu.toplam_alan(), sekil.toplam_alan()};
    satirlar.push_back(grup.satir(sekil.kalinlik, sekil.kalite_etiketi()));
    toplam.ekle(grup);
  }
  if (!satirlar.empty()) satirlar.push_back(toplam.satir("TOPLAM", ""));
  return satirlar;
}

Json nesting_cizim_verisi(std::span<const GrupSonucu> sonuclar, std::size_t azami_levha) {
  Json levhalar = Json::array();
  her_levha(sonuclar, [&](const GrupSonucu& grup, int no, const Levha& levha) {
    // The limit holds over all groups together: with 40, and groups of 30 and 25 sheets, the
    // second group gives its first 10.
    if (levhalar.size() < azami_levha) levhalar.push_back(levha_verisi(grup, no, levha));
  });
  return levhalar;
}

}  // namespace morvel::nesting
