// Traceability: every part of a project followed back to the certificate of its material.
#pragma once

#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "base/cell.h"
#include "procurement/sertifika/cubuk.h"
#include "procurement/sertifika/levha.h"
#include "procurement/tedarik/ihtiyac.h"
#include "procurement/tedarik/siparis.h"

namespace morvel::sertifika {

enum class SatirTuru { kSac, kProfil, kSatinalma };

/// The pieces of one part on one plate, those of a part that lie on none, those of a part on the bars of one stock row
/// or purchase line, or one line of bars or purchased parts.
struct IzlenebilirlikSatiri {
  SatirTuru tur = SatirTuru::kSac;
  std::string parca_no = {};
  std::string ad = {};
  double adet = 0;
  std::string malzeme = {};
  Cell kalinlik = {};  ///< A sheet's thickness, or a bar's section.
  std::optional<int> levha_no = {};
  // All empty without a certificate.
  std::string dokum = {};
  std::string sertifika_no = {};
  std::string sertifika_tur = {};
  std::string uretici = {};
  std::string sertifika_id = {};

  bool eksik() const { return sertifika_id.empty(); }
};

struct KalemDurumu {
  /// Where the certificate comes from: the project's assignment, or else the line's last delivery that brought one.
  enum class Durum { kAtandi, kTeslim, kYok };

  tedarik::IhtiyacKalemi kalem = {};
  std::string sertifika_id = {};
  Durum durum = Durum::kYok;
};

/// Counts of rows.
struct KapsamSayaci {
  int toplam = 0;
  int kapsanan = 0;

  int eksik() const { return toplam - kapsanan; }
};

struct IzlenebilirlikSonucu {
  std::vector<IzlenebilirlikSatiri> satirlar = {};
  double kapsam = 0;  ///< The percentage of rows, not of pieces, that have a certificate.
  KapsamSayaci sayac = {};
  std::vector<std::string> uyarilar = {};
  std::vector<LevhaDurumu> levhalar = {};
  std::vector<KalemDurumu> kalemler = {};
};

void to_json(Json& cikti, const IzlenebilirlikSatiri& satir);
void to_json(Json& cikti, const KalemDurumu& durum);
void to_json(Json& cikti, const IzlenebilirlikSonucu& sonuc);

/// The certificate of what a purchase line of the project bought, by the line's key: the one assigned to the line in
/// the project, else the last that a delivery of the line on `siparisler` brought; empty for none.
using KalemSertifikasi = std::function<std::string(const std::string& anahtar)>;
KalemSertifikasi kalem_sertifikasi(std::string_view proje, std::span<const tedarik::SiparisKaydi> siparisler);

/// Traces the parts on `levhalar`, what those leave of the rows of the report's "Sac Parçaları" sheet, the parts on
/// `cubuklar`, and the bars and purchased parts among `kalemler`. A part cut from a stock bar takes the certificate
/// that its row had, one cut from a bought bar that of its purchase line; a bar line whose bars are given is traced by
/// their parts instead of as a row of its own. `artikler` is the list of the remnant store, or null. A job recorded as
/// cut is traced from the plates and bars that it was cut from (`kesim_izleri`). Writes nothing.
IzlenebilirlikSonucu izlenebilirlik(std::string_view proje, std::span<const LevhaKaydi> levhalar,
                                    std::span<const Row> sac_satirlari = {},
                                    std::span<const tedarik::IhtiyacKalemi> kalemler = {},
                                    const Json& artikler = json::null(),
                                    std::span<const tedarik::SiparisKaydi> siparisler = {},
                                    std::span<const CubukKaydi> cubuklar = {});

}  // namespace morvel::sertifika
