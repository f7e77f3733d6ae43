# Every outside library, found once. scripts/setup lists the Debian packages that bring them.

find_package(Threads REQUIRED)
find_package(PkgConfig REQUIRED)

find_package(nlohmann_json 3.11 REQUIRED)           # nlohmann_json::nlohmann_json
find_package(fmt 9 REQUIRED)                        # fmt::fmt
find_package(CLI11 REQUIRED)                        # CLI11::CLI11
find_package(ICU REQUIRED COMPONENTS uc i18n data)  # ICU::uc, ICU::i18n, ICU::data
find_package(OpenSSL REQUIRED)                      # OpenSSL::Crypto
find_package(ZLIB REQUIRED)                         # ZLIB::ZLIB
find_package(CURL REQUIRED)                         # CURL::libcurl
find_package(EXPAT REQUIRED)                        # EXPAT::EXPAT
find_package(Freetype REQUIRED)                     # Freetype::Freetype
find_package(Eigen3 REQUIRED NO_MODULE)             # Eigen3::Eigen

pkg_check_modules(pcre2 REQUIRED IMPORTED_TARGET libpcre2-8)  # PkgConfig::pcre2, and likewise below
pkg_check_modules(geos REQUIRED IMPORTED_TARGET geos)
pkg_check_modules(libzip REQUIRED IMPORTED_TARGET libzip)
pkg_check_modules(xlsxwriter REQUIRED IMPORTED_TARGET xlsxwriter)
pkg_check_modules(poppler REQUIRED IMPORTED_TARGET poppler)
pkg_check_modules(qpdf REQUIRED IMPORTED_TARGET libqpdf)
pkg_check_modules(gd REQUIRED IMPORTED_TARGET gdlib)
pkg_check_modules(harfbuzz REQUIRED IMPORTED_TARGET harfbuzz harfbuzz-subset)

include(OpenCascade)

if(MORVEL_TESTS)
  find_package(GTest REQUIRED CONFIG)
  find_package(benchmark REQUIRED)
  pkg_check_modules(httplib REQUIRED IMPORTED_TARGET cpp-httplib)
endif()
