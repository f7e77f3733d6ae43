// Readers of an entity's parameter text: its strings, references, numbers and attributes.
#pragma once

#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "intake/step/varliklar.h"

namespace morvel::step {

/// Decodes the content of one STEP string: resolves the \X2\, \X4\ and \X\ escapes, repairs UTF-8 that was read
/// through a Western code page, and composes accents. Throws for a character code above U+10FFFF.
std::string dize_coz(std::string_view dize);

/// The content of one STEP string with the standard's escapes resolved, and nothing else done to it.
std::string dize_kacislari(std::string_view dize);

/// The quoted strings in order, decoded. "$" and "*" yield nothing, so an index counts strings, not attributes.
std::vector<std::string> dizeler(std::string_view param);

/// The entity references outside quoted strings, in order and with repeats. A number too large to name an entity is
/// passed over.
std::vector<VarlikNo> refler(std::string_view param);

/// The references of refler, the first of them in `hedef` as far as it goes, without a list of their own: how many
/// there are.
std::size_t refleri_al(std::string_view param, std::span<VarlikNo> hedef);

/// The first and the last of refler, without a list; no value where there is none.
std::optional<VarlikNo> ilk_ref(std::string_view param);
std::optional<VarlikNo> son_ref(std::string_view param);

/// The one reference that an attribute of nitelikler is; no value for "$", a list or anything else.
std::optional<VarlikNo> tek_ref(std::string_view nitelik);

/// The integers and reals of a text, in order, each of the form that the exchange structure writes (sayi_bicimi in
/// tarama.h). Strings, enumerations, references and names are passed over. Throws for a number too large for a double,
/// as "1.E999", and for any other token that is no number of that form, as "0.25&3", ".5" or "-+1.": no file holds one
/// but a damaged one.
std::vector<double> sayilar(std::string_view metin);

/// The numbers of sayilar, the first of them in `hedef` as far as it goes, without a list of their own: how many there
/// are. Throws where sayilar throws.
std::size_t sayilari_al(std::string_view metin, std::span<double> hedef);

/// What sayilar tells of a text's numbers without reading those whose digits keep them small.
struct SayiSayimi {
  std::size_t adet = 0;
  bool siniri_asan = false;  ///< One of them is larger in size than the limit.
};

/// The count of the numbers of sayilar, and whether one of them is larger in size than 10 to `sinir_us`. Throws where
/// sayilar throws.
SayiSayimi sayilari_say(std::string_view metin, int sinir_us);

/// The numbers of a point or a direction written as writers write nearly all of them: its name as a string with no
/// apostrophe inside, then one list of one to three numbers, each with digits, a point and maybe an exponent, as
/// "'NONE', (1.5, -2., 3.E-2)". What sayilar and nitelikler would find there, told in one walk: the texts of the
/// numbers and, for each, a power of ten that it stays below in size. No value for any other form, which those
/// scanners read in full.
struct SadeNokta {
  std::array<std::string_view, 3> sayilar;
  std::array<int, 3> ust_sinirlar{};
  std::size_t adet = 0;
};
std::optional<SadeNokta> sade_nokta(std::string_view param);

/// The value of one number of sayilar, from its text, as the full conversion reads it. Throws where sayilar throws.
/// One too small for any double reads as 0, which is what it is near.
double sayi_degeri(std::string_view yazilan);

/// The value of a number of the file's form (sayi_bicimi in tarama.h, as sade_nokta gives them), from `bas` to `son`,
/// without holding it to that form again; no value where it is too large for a double.
std::optional<double> sayi_oku(const char* bas, const char* son);

/// The parameter text of the partial instance `tip` of a complex instance's list; no value when the list has none.
std::optional<std::string_view> kisim(std::string_view liste, std::string_view tip);

/// The type names of the partial instances of a complex instance's list, as far as it can be read.
std::vector<std::string_view> kisim_adlari(std::string_view liste);

/// The attributes: the pieces between the commas that stand outside strings and nested lists, trimmed.
std::vector<std::string_view> nitelikler(std::string_view param);

/// The attributes of nitelikler, the first of them in `hedef` as far as it goes, without a list of their own: how many
/// there are.
std::size_t nitelikleri_al(std::string_view param, std::span<std::string_view> hedef);

/// The last attribute of nitelikler, without a list.
std::string_view son_nitelik(std::string_view param);

/// Whether the parameters of a record fit its kind, for the kinds that a solid's faces are read through: the count of
/// its attributes, and a string, a reference, a number, a list or an enumeration each where one stands. A damaged file
/// shows a record cut short or given another's tail. True for any other kind and for a complex instance.
bool bicime_uyar(const Varlik& varlik);

}  // namespace morvel::step
