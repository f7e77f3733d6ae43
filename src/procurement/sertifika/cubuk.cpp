// Bar records from a bar plan.
#include "procurement/sertifika/cubuk.h"

#include "base/json_records.h"
#include "procurement/tedarik/ihtiyac.h"

namespace morvel::sertifika {
namespace {

// Turns a bar plan into flat records that tie each cut bar to what can certify it, and carries
// those records to JSON and back. The plan's groups are walked bar by bar, and each record gets
// either a purchase key or a stock row's certificate, never both. The records hold copies, so they
// can be stored and read again without the plan or the stock list.
CubukKaydi cubuk_kaydi(const barfit::GrupNest& grup, const barfit::Cubuk& cubuk,
                       std::span<const barfit::StokCubukKaydi> stok) {
  const malzeme::Malzeme& m = grup.malzeme;
  CubukKaydi kayit{.malzeme = grup.ad(), .kesit = m.kesit, .kalite = m.kalite, .no = cubuk.no, .kaynak = cubuk.kaynak};
  if (cubuk.standart()) {
    kayit.kalem = tedarik::cubuk_anahtari(m.tur, m.kesit, m.kalite, grup.standart_boy);
  } else if (cubuk.stok_no && *cubuk.stok_no < stok.size()) {
    // The index points into the list that nesting was given, so another list or order would pick
    // another row's certificate. Without a list the link stays empty.
    kayit.stok_sertifika_id = stok[*cubuk.stok_no].sertifika_id;
  }
  // The first cut of a part number makes the entry and gives its name; later cuts of that number
  // only raise the count.
  for (const barfit::Kesim& kesim : cubuk.kesimler)
    ++kayit.parcalar.try_emplace(kesim.objekt_id, LevhaParcasi{.ad = kesim.ad}).first->second.adet;
  return kayit;
}

CubukKaydi cubuk_kaydi_oku(const Json& kayit) {
  return {.malzeme = json::text_or_empty(kayit, "malzeme"),
          .kesit = json::text_or_empty(kayit, "kesit"),
          .kalite = json::text_or_empty(kayit, "kalite"),
          .no = json::integer(kayit, "no"),
          .kaynak = json::text(kayit, "kaynak"),
          .kalem = json::text_or_empty(kayit, "kalem"),
          .stok_sertifika_id = json::text_or_empty(kayit, "stok_sertifika_id"),
          .parcalar = parcalari_oku(json::at(kayit, "parcalar"))};
}

}  // namespace

std::vector<CubukKaydi> cubuk_kayitlari(std::span<const barfit::GrupNest> gruplar,
                                        std::span<const barfit::StokCubukKaydi> stok) {
  std::vector<CubukKaydi> kayitlar;
  for (const barfit::GrupNest& grup : gruplar) {
    for (const barfit::Cubuk& cubuk : grup.cubuklar) {
      if (!cubuk.kesimler.empty()) kayitlar.push_back(cubuk_kaydi(grup, cubuk, stok));
    }
  }
  return kayitlar;
}

std::vector<CubukKaydi> cubuk_kayitlarini_oku(const Json& liste) {
  return liste.is_null() ? std::vector<CubukKaydi>() : json::read_each(json::as_list(liste), cubuk_kaydi_oku);
}

// The keys must stay those that cubuk_kaydi_oku reads, or a field is lost on the way back.
void to_json(Json& cikti, const CubukKaydi& cubuk) {
  cikti = {{"malzeme", cubuk.malzeme},
           {"kesit", cubuk.kesit},
           {"kalite", cubuk.kalite},
           {"no", cubuk.no},
           {"kaynak", cubuk.kaynak},
           {"kalem", cubuk.kalem},
           {"stok_sertifika_id", cubuk.stok_sertifika_id},
           {"parcalar", json::to_object(cubuk.parcalar)}};
}

}  // namespace morvel::sertifika
