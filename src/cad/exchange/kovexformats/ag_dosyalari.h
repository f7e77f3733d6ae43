// The bytes of OBJ and 3MF files. Private to kovexformats.
#pragma once

#include <span>
#include <string>

#include "cad/exchange/kovexformats/gruplar.h"

namespace morvel::kovexformats {

std::string obj_dosyasi(std::span<const Grup> gruplar);
std::string uc_mf_dosyasi(std::span<const Grup> gruplar);

}  // namespace morvel::kovexformats
