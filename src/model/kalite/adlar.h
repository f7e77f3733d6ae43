// The one name of a grade that standards and shops write in several ways.
#pragma once

#include <string>
#include <string_view>

namespace morvel::kalite {

/// The grade in capitals without spaces, as patterns compare it: "en aw 6061" is "ENAW6061".
std::string sade(std::string_view kalite);

/// A density in kg/dm³ written as the grade of a material that names no other: "2.7 kg/dm³".
std::string yogunluk_adi(double kg_dm3);

}  // namespace morvel::kalite
