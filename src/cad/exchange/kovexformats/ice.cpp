// Import of IGES, BREP and STL files, and their conversion to STEP.
#include <BRepBndLib.hxx>
#include <BRepCheck_Analyzer.hxx>
#include <BRepTools.hxx>
#include <BRep_Builder.hxx>
#include <Bnd_Box.hxx>
#include <IGESControl_Reader.hxx>
#include <RWStl.hxx>
#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>
#include <sstream>
#include <utility>

#include "base/file_stamp.h"
#include "base/os/files.h"
#include "base/regex.h"
#include "base/text.h"
#include "cad/exchange/kovexformats/brep_denetimi.h"
#include "cad/exchange/kovexformats/dikis.h"
#include "cad/exchange/kovexformats/iges_denetimi.h"
#include "cad/exchange/kovexformats/kovexformats.h"
#include "cad/kernel/kovexaktarim/kovexaktarim.h"
#include "cad/kernel/kovexcore/stepio/yazma.h"
#include "cad/kovexworker/kovexworker.h"

namespace morvel::kovexformats {
namespace {

using namespace kovexcore;

/// How far beyond the largest coordinate that an IGES file announces its shape may reach, as a share of it.
constexpr double AZAMI_PAYI = 0.01;
/// The kernel's boxes stand for an unbounded one with this coordinate.
constexpr double SONSUZ_KUTU = 1e99;

/// A reader that has not finished by then never will; an STL mesh at the limit is sewn in a few seconds.
constexpr double ICE_ZAMAN_S = 120;

/// What the user reads when the kernel dies on a file.
constexpr std::pair<std::string_view, std::string_view> OKUNAMADI[] = {
    {"iges", "IGES dosyası okunamadı: "}, {"brep", "BREP dosyası okunamadı: "}, {"stl", "STL dosyası okunamadı: "}};

std::string dosya_adi(const fs::path& yol) { return os::to_text(yol.filename()); }

/// Whether the file has the record that ends every IGES file. Of one that was cut short, the kernel reads a part as
/// if it were the whole, or crashes.
bool iges_tam(const fs::path& yol) {
  static const Regex SON_KAYIT(R"(D *\d+ *P *\d+ *T *\d+)", Regex::kBytes);
  return dene([&] { return SON_KAYIT.contains(os::read_file(yol)); }).value_or(false);
}

/// Whether an STL file holds all that it announces: a binary one the triangles that its header counts, a text one
/// its closing line. The kernel reads a file cut short as far as it goes, and calls that the whole mesh.
bool stl_tam(const fs::path& yol) {
  constexpr std::size_t BASLIK_BAYTI = 80, SAYI_BAYTI = 4, UCGEN_BAYTI = 50;
  const std::string bas = os::read_file(yol, BASLIK_BAYTI + SAYI_BAYTI);
  if (bas.size() == BASLIK_BAYTI + SAYI_BAYTI) {
    std::uint32_t sayi = 0;  // Little-endian, whatever the machine.
    for (std::size_t i = SAYI_BAYTI; i-- > 0;) sayi = sayi << 8 | static_cast<unsigned char>(bas[BASLIK_BAYTI + i]);
    // Bytes after the counted triangles do no harm. Of a text file, those four bytes count far more than it holds.
    if (fs::file_size(yol) >= BASLIK_BAYTI + SAYI_BAYTI + std::uintmax_t{UCGEN_BAYTI} * sayi) return true;
  }
  // A text file begins with "solid"; so do the headers of some binary ones, whose size has settled them above.
  if (!text::lower(text::trim_left(bas)).starts_with("solid")) return false;
  const std::string metin = text::trim_right(os::read_file(yol));
  return text::lower(text::trim(std::string_view(metin).substr(metin.rfind('\n') + 1))).starts_with("endsolid");
}

/// The box of the shape, which must not reach beyond `azami` in any direction. Throws KovexHata when it cannot be
/// measured, as for a parameter that is not finite.
void olculebilir(const TopoDS_Shape& sekil, std::string_view bicim, const fs::path& yol,
                 std::optional<double> azami = std::nullopt) {
  const std::string bozuk = fmt::format("{} dosyası okunamadı: {}", text::upper(bicim), dosya_adi(yol));
  Bnd_Box kutu;
  try {
    BRepBndLib::Add(sekil, kutu);
    if (icerir(sekil, TopAbs_SOLID) && !std::isfinite(isaretli_hacim(sekil))) throw KovexHata(bozuk);
  } catch (...) {
    throw KovexHata("{} (geometrisi ölçülemiyor)", bozuk);
  }
  if (kutu.IsVoid()) return;
  double x0 = 0, y0 = 0, z0 = 0, x1 = 0, y1 = 0, z1 = 0;
  kutu.Get(x0, y0, z0, x1, y1, z1);
  const double en_uzak = std::max({-x0, -y0, -z0, x1, y1, z1});
  if (kutu.IsOpen() || !(en_uzak < SONSUZ_KUTU) || (azami && en_uzak > *azami * (1 + AZAMI_PAYI) + kutu.GetGap())) {
    throw KovexHata("{} (geometrisi dosyanın bildirdiği en büyük koordinatın ötesine uzanıyor)", bozuk);
  }
  // A solid holds no more than its box, nor less than nothing.
  for (const TopoDS_Shape& kati : katilar(sekil)) {
    Bnd_Box kendi;
    BRepBndLib::Add(kati, kendi);
    double a0 = 0, b0 = 0, c0 = 0, a1 = 0, b1 = 0, c1 = 0;
    kendi.Get(a0, b0, c0, a1, b1, c1);
    const double v = isaretli_hacim(kati);
    if (!(v >= 0) || v > (a1 - a0) * (b1 - b0) * (c1 - c0) * (1 + AZAMI_PAYI)) {
      throw KovexHata("{} (bir katının hacmi kutusuyla bağdaşmıyor)", bozuk);
    }
  }
}

TopoDS_Shape iges_oku(const fs::path& yol) {
  const kovexaktarim::AktarimKilidi kilit;
  const std::string metin = os::read_file(yol);
  try {
    iges_yapisini_denetle(metin);
  } catch (const InvalidValue& hata) {
    throw KovexHata("IGES dosyası okunamadı: {} ({})", dosya_adi(yol), hata.what());
  }
  IGESControl_Reader okuyucu;
  if (!iges_tam(yol) || okuyucu.ReadFile(os::to_text(yol).c_str()) != IFSelect_RetDone) {
    throw KovexHata("IGES dosyası okunamadı: {}", dosya_adi(yol));
  }
  okuyucu.TransferRoots();
  TopoDS_Shape sekil = okuyucu.OneShape();
  olculebilir(sekil, "iges", yol, iges_azami_koordinat(metin));
  for (const TopoDS_Shape& kati : katilar(sekil)) {
    if (!BRepCheck_Analyzer(kati).IsValid())
      throw KovexHata("IGES dosyası okunamadı: {} (katı kapalı değil)", dosya_adi(yol));
  }
  return sekil;
}

TopoDS_Shape brep_oku(const fs::path& yol) {
  const TopoDS_Shape sekil = korumali("BREP dosyası okunamadı: " + dosya_adi(yol), [&] {
    std::string baytlar = os::read_file(yol);
    brep_sayilarini_denetle(baytlar);
    std::istringstream metin(std::move(baytlar));
    // The kernel does not look at the stream's state, and would go on with numbers that it failed to read.
    metin.exceptions(std::ios::failbit | std::ios::badbit);
    TopoDS_Shape sekil;
    BRepTools::Read(sekil, metin, BRep_Builder());
    if (sekil.IsNull()) throw InvalidValue(dosya_adi(yol));
    return sekil;
  });
  olculebilir(sekil, "brep", yol);
  // The kernel writes whole shapes; one whose edges leave their faces was changed since.
  if (!BRepCheck_Analyzer(sekil).IsValid()) {
    throw KovexHata("BREP dosyası okunamadı: {} (kenarlar yüzeylerinin üstünde değil)", dosya_adi(yol));
  }
  return sekil;
}

UcgenAgi stl_agi(const fs::path& yol) {
  const kovexaktarim::AktarimKilidi kilit;
  const Handle(Poly_Triangulation) okunan =
      dene([&] { return stl_tam(yol); }).value_or(false) ? RWStl::ReadFile(os::to_text(yol).c_str()) : nullptr;
  if (!okunan || okunan->NbTriangles() == 0) throw KovexHata("STL dosyası okunamadı ya da boş: {}", dosya_adi(yol));
  if (std::cmp_greater(okunan->NbTriangles(), STL_UCGEN_SINIRI)) {
    throw KovexHata("STL çok büyük ({} üçgen; sınır {}). Daha az üçgenli (seyreltilmiş) bir ağ kullanın.",
                    okunan->NbTriangles(), STL_UCGEN_SINIRI);
  }
  UcgenAgi ag;
  ag.ekle(*okunan);
  return ag;
}

IceAktarim stl_oku(const fs::path& yol) {
  const UcgenAgi ag = stl_agi(yol);
  try {
    return {ucgenlerden_sekil(ag.dugumler, ag.ucgenler, dosya_adi(yol)), {.ucgen = ag.ucgenler.size()}};
  } catch (const KovexHata&) {
    throw KovexHata("STL dosyasından yüzey kurulamadı: {}", dosya_adi(yol));
  }
}

IceAktarim burada_oku(const fs::path& yol, std::string_view bicim) {
  IceAktarim sonuc = bicim == "stl" ? stl_oku(yol) : IceAktarim{bicim == "iges" ? iges_oku(yol) : brep_oku(yol)};
  if (!icerir(sonuc.sekil, TopAbs_FACE))
    throw KovexHata("{} dosyasında geometri yok: {}", text::upper(bicim), dosya_adi(yol));
  sonuc.bilgi.bicim = bicim;
  sonuc.bilgi.kati = icerir(sonuc.sekil, TopAbs_SOLID);
  return sonuc;
}

IsSonucu ice_isi(const TopoDS_Shape&, const Json& oz) {
  IceAktarim sonuc = burada_oku(os::to_path(json::text(oz, "yol")), json::text(oz, "bicim"));
  return KayitliSekil{std::move(sonuc.sekil), sonuc.bilgi};
}

/// In the worker, where a crash of the kernel's reader or a sewing without end fails this file alone.
IceAktarim iscide_oku(const fs::path& yol, std::string_view bicim) {
  const Json oz = {{"yol", os::to_text(fs::absolute(yol))}, {"bicim", bicim}, {"ozet", content_digest(yol)}};
  const auto satir = std::ranges::find(OKUNAMADI, bicim, &std::pair<std::string_view, std::string_view>::first);
  const std::string okunamadi = std::string(satir->second) + dosya_adi(yol);
  const kovexworker::IsSecenekleri secenekler{.zaman = ICE_ZAMAN_S,
                                              .zaman_mesaji = okunamadi + " (okuma çok uzun sürdü ve durduruldu)",
                                              .kayip_mesaji = okunamadi,
                                              .sonucu_tut = false};
  const auto paket = std::get<KayitliSekil>(kovexworker::calistir({"ice", ice_isi}, kap({}), oz, secenekler));
  IceAktarim sonuc{paket.sekil, {.bicim = std::string(bicim), .kati = json::truthy(json::at(paket.kayit, "kati"))}};
  if (const Json* ucgen = json::find(paket.kayit, "ucgen")) sonuc.bilgi.ucgen = ucgen->get<std::size_t>();
  return sonuc;
}

}  // namespace

std::string_view ice_bicimi(const fs::path& yol) {
  const auto satir = std::ranges::find(ICE_UZANTILAR, os::lower_extension(yol), &IceUzantisi::uzanti);
  return satir == std::end(ICE_UZANTILAR) ? "" : satir->bicim;
}

void to_json(Json& json, const IceAktarimBilgisi& bilgi) {
  json = {{"bicim", bilgi.bicim}};
  if (bilgi.ucgen) json["ucgen"] = *bilgi.ucgen;
  json["kati"] = bilgi.kati;
  if (bilgi.uyari) json["uyari"] = *bilgi.uyari;
}

IceAktarim ice_oku(const fs::path& yol) {
  const std::string_view bicim = ice_bicimi(yol);
  if (!text::is_one_of(bicim, {"iges", "brep", "stl"})) {
    throw KovexHata("Desteklenmeyen dosya türü: {}", os::to_text(yol.extension()));
  }
  if (!os::is_file(yol)) throw KovexHata("Dosya bulunamadı: {}", dosya_adi(yol));
  return kovexworker::kapali() ? burada_oku(yol, bicim) : iscide_oku(yol, bicim);
}

kovexbase::IsTablosu isci_isleri() { return {{"ice", ice_isi}}; }

IceAktarimBilgisi step_e_cevir(const fs::path& kaynak, const fs::path& hedef) {
  auto [sekil, bilgi] = ice_oku(kaynak);
  if (!bilgi.kati) {
    bilgi.uyari = bilgi.bicim == "stl"
                      ? "STL kapalı bir katıya dikilemedi: yüzey gövde olarak alındı (görüntülenir ve ölçülür; hacim, "
                        "ağırlık ve boolean işlemleri yapılamaz)."
                      : "Dosyada katı yok, yalnız yüzey var: yüzey gövde olarak alındı (hacim ve boolean işlemleri "
                        "yapılamaz).";
  }
  // The copy is known by its source's name, in its id too: the import reads no number out of it.
  const std::string ad = os::to_text(kaynak.stem());
  step_yaz(sekil, hedef, ad, {}, {}, ad);
  return bilgi;
}

}  // namespace morvel::kovexformats
