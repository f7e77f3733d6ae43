// The item tree of a parts list, which every reader fills and every later step reads.
#pragma once

#include <array>
#include <cstddef>
#include <deque>
#include <filesystem>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <tuple>
#include <unordered_map>
#include <utility>
#include <vector>

namespace morvel {

namespace profil {
class Profil;
}  // namespace profil

/// The item classes. They are texts, since a customer profile may bring class words of its own.
inline constexpr char MONTAJ[] = "MONTAJ";
inline constexpr char URETIM[] = "URETIM";
inline constexpr char SATINALMA[] = "SATINALMA";
inline constexpr char HAMMADDE[] = "HAMMADDE";
inline constexpr char ALT_HAMMADDE[] = "ALT_HAMMADDE";

/// Each class with its display name, in the order of the reports.
inline constexpr std::array<std::pair<std::string_view, std::string_view>, 5> SINIFLAR_TR{{
    {MONTAJ, "Montaj grubu"},
    {URETIM, "Üretim parçası"},
    {SATINALMA, "Satınalma"},
    {HAMMADDE, "Hammadde"},
    {ALT_HAMMADDE, "Hammadde alt bilgi"},
}};

/// The display name of a class; an unknown class word stands for itself.
std::string sinif_adi(std::string_view sinif);

/// A document that the list names for an item.
struct Dokuman {
  std::string tip = {};
  std::string no = {};
  std::string rev = {};

  /// "tip/no/rev", of the parts that the list gave: a cell "Zeichnung 4711" stays as it is, "UGD/MS-113" too.
  std::string metin() const;
  bool operator==(const Dokuman&) const = default;
};

/// One line of a parts list. A text that the list does not give is empty.
/// Readers make items as plain values; in a tree they belong to their Bom and are identified by their address.
struct Kalem {
  int seviye = 0;  ///< 0 for the root.
  std::string pos = {};
  std::string objekt_id = {};  ///< The part number.
  std::string rev = {};
  std::string ad = {};
  double miktar = 1;  ///< In `birim`, for one of the parent.
  std::string birim = {};
  std::string cizim_no = {};
  std::string cizim_rev = {};
  std::string kategori = {};
  std::optional<double> net_kg = {};  ///< Of one `birim`.
  std::string norm = {};
  std::string kaplama = {};
  std::string notlar = {};
  std::vector<Dokuman> dokumanlar = {};
  int kaynak_satir = 0;  ///< The row in the source file, for messages.

  Kalem* ebeveyn = nullptr;
  std::vector<Kalem*> cocuklar = {};  ///< In file order. Emptying it hides the subtree from all later steps.
  double etkin_miktar = 0;            ///< In the whole product; 0 until the intake has worked it out.
  std::string sinif = {};             ///< Empty until the item is classified.
  std::optional<std::pair<double, double>> ebat_mm = {};  ///< The cut size, smaller side first.
  std::filesystem::path dxf_yolu = {};                    ///< A flat pattern that the reader made for the part.
  /// The flat pattern that the reader made is not known to be the blank's true outline, so it is not to be cut as
  /// drawn.
  bool acinim_yaklasik = false;
  /// `net_kg` is only the sum of the weighed items below it, not a weight of its own: it leaves out what weighs nothing
  /// known.
  bool kg_alttan = false;
  /// The engine made `ad` from what it measured or read (a raw material from a model, a code or a rule), in the
  /// Turkish words that prices, stock and packages match on. A document shows it in the reader's language; a name
  /// that the list wrote stays as written.
  bool ad_turetilmis = false;

  /// `net_kg` × `etkin_miktar`; no value without a weight.
  std::optional<double> toplam_kg() const;
  std::set<std::string> dokuman_tipleri() const;

  /// This item and all below it, each parent before its children.
  std::vector<Kalem*> gez();
  std::vector<const Kalem*> gez() const;
  /// The names of the ancestors below the root, joined by " > "; empty for the root and its children.
  std::string yol() const;
};

/// The bought items below an item, or the item itself, whose weight is known neither of themselves nor of anything they
/// hold: a weight summed over the tree, as the job's and what is charged per kg, leaves them out. An item's own weight
/// holds all below it; one that is only the sum of its weighed items (`kg_alttan`) does not.
std::size_t agirliksiz_satinalmalar(const Kalem& kalem);

/// The same for raw-material lines: those that the list gives a quantity and no weight, below no weighed item. A list
/// may buy its bars and sheets as lines of their own, and a weight summed over the tree leaves such a line out.
std::size_t agirliksiz_hammaddeler(const Kalem& kalem);

/// What such a weight leaves out, as every document that shows one says it after the weight: "2 satınalma ve 1
/// hammadde kaleminin ağırlığı bilinmiyor, dahil değil"; empty where it leaves out nothing.
std::string agirligi_bilinmeyenler(std::size_t satinalma, std::size_t hammadde);

/// The part number, and the name in one letter case and spacing.
using ParcaAnahtari = std::pair<std::string, std::string>;

/// Items are one part when their numbers and names agree. Lists give placeholders ("NA") and one number to several
/// parts, so a number alone tells nothing.
ParcaAnahtari parca_anahtari(const Kalem& kalem);

/// A made part: its number, and for a sheet part the descriptions of its sheet lines in one letter case and spacing,
/// which give thickness and grade, and its cut size.
using UretimAnahtari = std::tuple<std::string, std::string, std::optional<std::pair<double, double>>>;

/// Made items that lists and orders merge by their number are one part only when they agree in all of UretimAnahtari:
/// rows of one number that differ in thickness, grade or size are different parts.
UretimAnahtari uretim_anahtari(const Kalem& kalem);

/// A problem in the data that does not stop the analysis.
struct Uyari {
  std::string tur;  ///< "OKUMA", "YAPI", "KG", "DXF", ...
  std::string objekt_id;
  std::string ad;
  std::string aciklama;

  bool operator==(const Uyari&) const = default;
};

/// The warnings of an analysed list in the order they were added. It reads as a vector. What changes it goes through
/// here, so that `ekle` finds a warning already given by its index and not by a search over all: a list of N rows
/// gives about N warnings.
class Uyarilar {
 public:
  using value_type = Uyari;
  using const_iterator = std::vector<Uyari>::const_iterator;
  using iterator = const_iterator;
  using size_type = std::size_t;

  Uyarilar() = default;
  /// Converts both ways, as the list of warnings that readers hand over and callers keep.
  Uyarilar(std::vector<Uyari> liste) : liste_(std::move(liste)) {}
  Uyarilar& operator=(std::vector<Uyari> liste);
  Uyarilar(const Uyarilar&) = default;
  Uyarilar& operator=(const Uyarilar&) = default;
  /// Leaves `diger` empty.
  Uyarilar(Uyarilar&& diger) noexcept;
  Uyarilar& operator=(Uyarilar&& diger) noexcept;
  operator const std::vector<Uyari>&() const { return liste_; }

  const_iterator begin() const { return liste_.begin(); }
  const_iterator end() const { return liste_.end(); }
  std::size_t size() const { return liste_.size(); }
  bool empty() const { return liste_.empty(); }
  const Uyari* data() const { return liste_.data(); }
  const Uyari& operator[](std::size_t sira) const { return liste_[sira]; }
  const Uyari& at(std::size_t sira) const { return liste_.at(sira); }
  const Uyari& front() const { return liste_.front(); }
  const Uyari& back() const { return liste_.back(); }

  /// Appends `uyari` unless an equal one is there already. Gives whether it was appended.
  bool ekle(Uyari uyari);
  const_iterator erase(const_iterator yer);
  template <class Kosul>
  std::size_t erase_if(Kosul kosul) {
    const std::size_t silinen = std::erase_if(liste_, kosul);
    if (silinen > 0) dizini_birak();
    return silinen;
  }
  void clear();

 private:
  void dizini_birak();

  std::vector<Uyari> liste_;
  /// The hash of each warning to its place, for the first `dizinli_` warnings; those after it are taken in by `ekle`.
  std::unordered_multimap<std::size_t, std::size_t> dizin_;
  std::size_t dizinli_ = 0;
};

/// What a reader hands to the intake: the items in file order, not yet linked, its remarks, and what it could not read.
struct OkumaSonucu {
  std::vector<Kalem> kalemler;
  std::vector<std::string> notlar;
  std::vector<Uyari> uyarilar = {};
};

/// A purchase line that the user added by hand.
struct SatinalmaEk {
  std::string kod = {};  ///< The code the user typed.
  std::string id = {};   ///< The line's own identity.
  std::string ad = {};
  double adet = 0;
  std::string birim = {};
  double fiyat_adet = 0;
  std::string tedarikci = {};
  std::optional<int> teslim_gun = {};  ///< The lead time in days.
};

/// An analysed parts list. It owns its items: their addresses hold while it lives, also when it is moved and when
/// a subtree is cut off.
class Bom {
 public:
  Bom() = default;
  Bom(Bom&&) = default;
  Bom& operator=(Bom&&) = default;

  /// Takes an item into the Bom's keeping without linking it: `bom.kok = &bom.ekle({.ad = "Şase"})`.
  Kalem& ekle(Kalem kalem);
  /// Takes an item as the last child of `ebeveyn`, one level below it.
  Kalem& ekle(Kalem& ebeveyn, Kalem kalem);

  /// The tree from `kok`, each parent before its children; empty without a root.
  std::vector<Kalem*> kalemler();
  std::vector<const Kalem*> kalemler() const;

  /// Adds a warning about an item.
  void uyar(std::string_view tur, const Kalem& kalem, std::string aciklama);

  Kalem* kok = nullptr;
  Uyarilar uyarilar;
  std::filesystem::path kaynak_dosya;
  std::shared_ptr<const profil::Profil> profil;  ///< The customer profile it was read with; may be null.
  std::string profil_adi;
  std::vector<SatinalmaEk> satinalma_ek;

 private:
  std::deque<Kalem> kalemler_;
};

/// The bought items of one part (`parca_anahtari`).
struct SatinalmaGrubu {
  std::vector<const Kalem*> kalemler;  ///< In the order of the tree; the first one describes the part.
  double adet = 0;                     ///< In the whole product.
};

/// The bought items of `bom` by part, in the order of first occurrence. A job builds them once and hands them to each
/// list that goes by part; they hold while no item changes its class, name, number or quantity.
std::vector<SatinalmaGrubu> satinalma_gruplari(const Bom& bom);

}  // namespace morvel
