// A stored result is one flat object, whose keys tell how far the search came.
#include "geometry/bendpdf/kayit.h"

#include <nlohmann/json.hpp>

#include "base/json.h"

namespace morvel::bendpdf {
namespace {

// The count is checked before any element is read, so a list of three or five numbers throws and
// never reaches the indexing. It serves both the view's box and each bend line.
std::array<double, 4> dortlu(const Json& liste) {
  const std::vector<double> sayilar = json::to_reals(liste);
  if (sayilar.size() != 4) throw InvalidValue("Dört sayı bekleniyordu: {}", json::repr(liste));
  return {sayilar[0], sayilar[1], sayilar[2], sayilar[3]};
}

// A missing "guvenilir", "kutu" or other basic key is not given a default here. Only
// "donme_derece" and "yedek" may be absent, as kayit_metni writes them only in some cases.
Gorunus gorunus_oku(const Json& kayit) {
  return {.guvenilir = json::truthy(json::at(kayit, "guvenilir")),
          .kutu = dortlu(json::at(kayit, "kutu")),
          .esik = json::real(kayit, "esik"),
          .siyah_aday = json::integer(kayit, "siyah_aday"),
          .kirmizi_aday = json::integer(kayit, "kirmizi_aday"),
          .donme_derece = json::if_present(kayit, "donme_derece").real(),
          .kenardan = json::has(kayit, "yedek")};
}

}  // namespace

std::string kayit_metni(const PdfBukumSonucu& sonuc) {
  Json kayit;
  kayit["cizgiler"] = sonuc.cizgiler;
  if (const auto& hizalama = sonuc.hizalama) {
    kayit["olcek"] = hizalama->olcek;
    kayit["donusum"] = hizalama->donusum;
    kayit["uyum"] = hizalama->uyum;
  }
  const auto& gorunus = sonuc.gorunus;
  if (gorunus) {
    kayit["guvenilir"] = gorunus->guvenilir;
    kayit["kutu"] = gorunus->kutu;
    kayit["esik"] = gorunus->esik;
    kayit["siyah_aday"] = gorunus->siyah_aday;
    kayit["kirmizi_aday"] = gorunus->kirmizi_aday;
  }
  kayit["not"] = sonuc.not_;
  if (gorunus && gorunus->donme_derece) kayit["donme_derece"] = *gorunus->donme_derece;
  // gorunus_oku looks only for the key and ignores its text. The key must therefore stay out when
  // kenardan is false, since even a stored false would count as present.
  if (gorunus && gorunus->kenardan) kayit["yedek"] = "kenar";
  return json::write(kayit, {.ascii = true});
}

PdfBukumSonucu kayit_oku(std::string_view metin) {
  const Json kayit = json::parse(metin);
  PdfBukumSonucu sonuc{.not_ = json::as_text(json::at(kayit, "not"))};
  for (const Json& cizgi : json::list(kayit, "cizgiler")) sonuc.cizgiler.push_back(dortlu(cizgi));
  // Either lines or "guvenilir" prove that the search ran, and then both the alignment and the
  // view are read. With "olcek" alone the result gets an alignment but no view, and with neither
  // just the note.
  const bool aranmis = !sonuc.cizgiler.empty() || json::has(kayit, "guvenilir");
  if (aranmis || json::has(kayit, "olcek")) {
    sonuc.hizalama = {json::real(kayit, "olcek"), json::as_text(json::at(kayit, "donusum")), json::real(kayit, "uyum")};
  }
  if (aranmis) sonuc.gorunus = gorunus_oku(kayit);
  return sonuc;
}

}  // namespace morvel::bendpdf
