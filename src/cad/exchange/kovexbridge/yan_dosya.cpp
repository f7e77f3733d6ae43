// The side file that travels beside the prepared STEP, and the entries that it holds.
#include <fmt/format.h>
#include <algorithm>
#include <nlohmann/json.hpp>
#include <optional>
#include <tuple>

#include "base/number.h"
#include "base/os/files.h"
#include "base/text.h"
#include "cad/exchange/kovexbridge/hazirlik.h"

namespace morvel::kovexbridge {

namespace {

// Turns cut members, flat plates and the collected side information into the JSON that travels
// beside the STEP. kesim_listesi merges equal members into rows, sorts them and passes each row to
// kesim_satiri, which words its number and name. levha_bilgisi describes one plate together with
// the path of its DXF. yan_dosya_yaz calls none of these: it writes the entries that its YanBilgi
// already holds, and it alone touches the disk.
Json kesim_satiri(std::string_view grup, int sira, const KesimUyesi& ilk, int adet, std::optional<double> kg) {
  const double a1 = std::min(ilk.a1, ilk.a2);
  const double a2 = std::max(ilk.a1, ilk.a2);
  const std::string acilar = a1 == 0 && a2 == 0 ? "" : " (" + num::general(a1) + "° / " + num::general(a2) + "°)";
  Json satir = {{"no", fmt::format("{}-{:02d}", grup, sira)},
                {"ad", ilk.profil + " L=" + num::general(ilk.boy) + acilar},
                {"adet", adet},
                {"profil",
                 {{"tur", ilk.cubuk ? ilk.cubuk->tur : "Profil"},
                  {"kesit", ilk.cubuk ? ilk.cubuk->kesit : ilk.profil},
                  {"boy", ilk.boy},
                  {"kg_m", ilk.kg_m},
                  {"ad", ilk.cubuk ? ilk.cubuk->ad : "Profil " + ilk.profil}}}};
  if (kg) satir["kg"] = *kg;
  return satir;
}

}  // namespace

Json kesim_listesi(std::string_view grup, std::span<const KesimUyesi> uyeler) {
  struct Satir {
    const KesimUyesi* ilk;
    int adet = 0;
    double kg = 0;  ///< Of the members that are weighed.
    int tartilan = 0;
  };
  // The smaller angle comes first, so members cut 45/0 and 0/45 share a row. Lengths are compared
  // exactly. kg_m and cubuk are not part of the key; the row takes them from its first member.
  const auto anahtar = [](const KesimUyesi& u) {
    return std::tuple(u.profil, u.boy, std::min(u.a1, u.a2), std::max(u.a1, u.a2));
  };
  std::vector<Satir> satirlar;
  for (const KesimUyesi& uye : uyeler) {
    auto satir = std::ranges::find_if(satirlar, [&](const Satir& s) { return anahtar(*s.ilk) == anahtar(uye); });
    // Inserting may move the rows, so the iterator is taken anew; `ilk` points into `uyeler`,
    // which does not move.
    if (satir == satirlar.end()) satir = satirlar.insert(satirlar.end(), {&uye});
    ++satir->adet;
    if (uye.kg) satir->kg += *uye.kg, ++satir->tartilan;
  }
  // Rows are numbered after this sort. Those alike in profile and length but not in angles keep
  // the order in which they first appeared.
  std::ranges::stable_sort(satirlar, [](const Satir& a, const Satir& b) {
    return a.ilk->profil != b.ilk->profil ? a.ilk->profil < b.ilk->profil : a.ilk->boy > b.ilk->boy;
  });
  Json alt = Json::array();
  for (std::size_t i = 0; i < satirlar.size(); ++i) {
    const Satir& satir = satirlar[i];
    // The mean of the weighed members only: with adet 3 and two weighed at 10 and 11 kg, the row
    // says 10.5 for one piece. With none weighed the key is left out.
    const std::optional<double> kg =
        satir.tartilan > 0 ? std::optional(num::round(satir.kg / satir.tartilan, KG_BASAMAGI)) : std::nullopt;
    alt.push_back(kesim_satiri(grup, static_cast<int>(i + 1), *satir.ilk, satir.adet, kg));
  }
  return alt;
}

Json levha_bilgisi(const DuzLevha& levha, const std::filesystem::path& dxf) {
  return {{"kalinlik", levha.kalinlik},   {"en", levha.en}, {"boy", levha.boy},        {"alan_mm2", levha.alan_mm2},
          {"hacim_mm3", levha.hacim_mm3}, {"bukum", 0},     {"dxf", os::to_text(dxf)}, {"kaynak", "STEP"}};
}

void yan_dosya_yaz(const YanBilgi& bilgi, const std::filesystem::path& yol) {
  Json parcalar = Json::object();
  for (const auto& [ad, parca] : bilgi.parcalar) parcalar[ad] = parca;
  Json belge = {{"kok", bilgi.kok}, {"ad", bilgi.ad}, {"kalite", bilgi.kalite}};
  if (bilgi.yogunluk) belge["yogunluk"] = *bilgi.yogunluk;
  belge["agirlik_yogunlugu"] = bilgi.agirlik_yogunlugu;
  // One key holds either the single source or the list, so a reader must accept both.
  if (bilgi.kaynaklar.empty()) {
    belge["kaynak"] = bilgi.kaynak;
  } else {
    belge["kaynak"] = bilgi.kaynaklar;
  }
  belge["kok_no"] = bilgi.kok_no;
  belge["uretilen"] = bilgi.uretilen;
  belge["gruplar"] = bilgi.gruplar;
  belge["parcalar"] = std::move(parcalar);
  os::write_atomic(yol, json::write(belge, json::Layout::kIndent1));
}

}  // namespace morvel::kovexbridge
