# The outside libraries of the simulation and the level code, found once and offered as imported
# targets. A cross build finds them among Debian's packages for its processor (multiarch, see
# scripts/setup).
find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
find_package(nlohmann_json 3.10 REQUIRED)
find_package(OpenSSL REQUIRED)
find_package(SQLite3 REQUIRED)
pkg_check_modules(POLYCLIPPING REQUIRED IMPORTED_TARGET polyclipping)
pkg_check_modules(ENET REQUIRED IMPORTED_TARGET libenet)
