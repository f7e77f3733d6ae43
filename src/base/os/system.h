// What the running program can learn about its surroundings: platform, environment, folders and other programs.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace morvel::os {

enum class Platform { kWindows, kMacOs, kOther };

#if defined(_WIN32)
inline constexpr Platform kPlatform = Platform::kWindows;
#elif defined(__APPLE__)
inline constexpr Platform kPlatform = Platform::kMacOs;
#else
inline constexpr Platform kPlatform = Platform::kOther;
#endif

/// An environment variable; no value when it is not set, which differs from being empty.
std::optional<std::string> env(std::string_view name);
/// Sets a variable, or removes it for no value. Not safe while other threads run.
void set_env(std::string_view name, const std::optional<std::string>& value);

std::filesystem::path home_dir();
std::filesystem::path temp_dir();
/// `path` with a leading "~" replaced by the home folder.
std::filesystem::path expand_home(const std::filesystem::path& path);

/// The running program's file and its folder.
std::filesystem::path program_path();
std::filesystem::path program_dir();

/// Something installed with our programs, such as "profiller" or "arayuz/lib/DejaVuSans.ttf". It is looked for beside
/// the running program, then in ../bin; when it is in neither, the result is the first of these and does not exist.
std::filesystem::path resource(const std::filesystem::path& relative);
/// One of our own programs ("kovex", "morvel-pdf"), found like a resource.
std::filesystem::path sibling_program(std::string_view name);
/// An outside program, looked for in the folders of PATH.
std::optional<std::filesystem::path> find_program(std::string_view name);
bool is_executable(const std::filesystem::path& path);
/// Whether `path` is a folder in which this user may create files.
bool is_writable_dir(const std::filesystem::path& path);

int process_id();
/// The most memory this process has held so far, in bytes.
std::uint64_t peak_memory();
/// Gives the system back the memory that was freed but that the allocator keeps for later, in every thread's heap:
/// after a step that many threads worked on, so that the next step's peak does not stand on the last one's leftovers.
void release_free_memory() noexcept;
/// Whether a person is likely to be watching standard error.
bool stderr_is_terminal();
/// Stops Windows from translating line ends on standard input and output.
void use_binary_stdio();

}  // namespace morvel::os
