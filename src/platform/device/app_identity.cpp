#include "platform/device/app_identity.h"

#include <cstdlib>
#include <system_error>

#include "platform/device/device_locator.h"
#include "platform/device/json_config.h"
#include "platform/device/url_opener.h"
#include "platform/log/log.h"

namespace device {
namespace {

// Counted in bytes, so UTF-8 text with accents reaches the limit with fewer letters.
constexpr std::size_t kMaxFieldLength = 200;

// Rejects only ASCII control bytes and DEL. Without the unsigned cast, UTF-8 bytes from 0x80 up
// would be negative where char is signed and fail the first test.
bool Printable(const std::string& text) {
  for (const char c : text) {
    const auto u = static_cast<unsigned char>(c);
    if (u < 0x20 || u == 0x7F) return false;
  }
  return true;
}

/// Copies a text field when present, a string, short and printable; anything else is logged.
void ReadText(const nlohmann::json& document, const char* key, const std::string& file, std::string& field,
              const std::function<bool(const std::string&)>& acceptable) {
  const auto it = document.find(key);
  // A missing key is normal: the built-in value stays and nothing is logged.
  if (it == document.end()) return;
  if (!it->is_string()) {
    game_log::Errorf("{}: \"{}\" must be text, found {}; keeping \"{}\"", file, key, it->type_name(), field);
    return;
  }
  const auto& value = it->get_ref<const std::string&>();
  // The field's own check runs last, so it sees only short, printable text. The log line leaves
  // the rejected value out.
  if (value.size() > kMaxFieldLength || !Printable(value) || !acceptable(value)) {
    game_log::Errorf("{}: \"{}\" has an unusable value; keeping \"{}\"", file, key, field);
    return;
  }
  field = value;
}

/// The families switch: a missing key keeps the default mode; anything but true or false is a
/// broken file, and a broken file must not drop a child's game out of families mode.
void ReadFamiliesMode(const nlohmann::json& document, const std::string& file, bool& field) {
  const auto it = document.find("familiesMode");
  if (it == document.end()) return;
  if (!it->is_boolean()) {
    game_log::Errorf(
        "{}: \"familiesMode\" must be true or false, found {}; running in families mode", file,
        it->type_name());
    field = true;
    return;
  }
  field = it->get<bool>();
}

// Copies the value at once, because a later change to the environment may invalidate the pointer
// getenv returned.
std::optional<std::string> ProcessEnvironment(const char* name) {
  const char* value = std::getenv(name);
  if (value == nullptr) return std::nullopt;
  return std::string(value);
}

/// An XDG base folder: the variable when it holds an absolute path, else HOME + fallback.
std::filesystem::path XdgBase(const AppIdentityOptions& options, const char* variable, const char* homeRelative) {
  const auto lookup = options.environment ? options.environment : ProcessEnvironment;
  // A variable that is set but empty counts as unset. A relative one such as "data" is warned
  // about and the search goes on to HOME, since it would otherwise depend on the folder the game
  // was started from.
  if (const auto value = lookup(variable); value && !value->empty()) {
    const std::filesystem::path path(*value);
    if (path.is_absolute()) return path;
    game_log::Warnf("{} is not an absolute path ({}); ignored", variable,
                    game_log::Untrusted(*value));
  }
  if (const auto home = lookup("HOME"); home && !home->empty()) return std::filesystem::path(*home) / homeRelative;
  // The error_code overload reports a missing temp folder without throwing, so the fallback to
  // /tmp can take over.
  std::error_code error;
  auto temp = std::filesystem::temp_directory_path(error);
  if (error) temp = "/tmp";
  game_log::Warnf("HOME is not set; keeping app files under {}", temp.string());
  return temp;
}

// A folder that already exists is no error here; missing parents are made too.
void MakeFolder(const std::filesystem::path& folder) {
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  if (error) game_log::Errorf("Cannot create the folder {}: {}", folder.string(), error.message());
}

}  // namespace

AppIdentity LoadAppIdentity(const AppIdentityOptions& options) {
  AppIdentity app;
  if (!options.configFile.empty()) {
    const std::string file = options.configFile.string();
    if (const auto document = ReadJsonObjectFile(options.configFile)) {
      // The product name names the gallery album, so it must work as a folder name.
      ReadText(*document, "productName", file, app.productName, [](const std::string& v) {
        return !v.empty() && v.find('/') == std::string::npos && v != "." && v != "..";
      });
      ReadText(*document, "identifier", file, app.identifier, [](const std::string& v) { return IsValidPackageId(v); });
      ReadText(*document, "version", file, app.version, [](const std::string& v) { return !v.empty(); });
      ReadText(*document, "storePagePrefix", file, app.storePagePrefix,
               [](const std::string& v) { return v.empty() || IsSafeWebUrl(v); });
      ReadFamiliesMode(*document, file, app.familiesMode);
    } else if (std::error_code ec; std::filesystem::exists(options.configFile, ec)) {
      // The file is there but says nothing readable, "familiesMode" included: the safe side.
      game_log::Errorf("{}: unreadable; running in families mode", file);
      app.familiesMode = true;
    }
  }

  if (!options.dataDir.empty()) {
    app.persistentDataPath = options.dataDir;
    app.temporaryCachePath = options.dataDir / "cache";
  } else {
    app.persistentDataPath = XdgBase(options, "XDG_DATA_HOME", ".local/share") / app.identifier;
    app.temporaryCachePath = XdgBase(options, "XDG_CACHE_HOME", ".cache") / app.identifier;
  }
  if (options.createFolders) {
    MakeFolder(app.persistentDataPath);
    MakeFolder(app.temporaryCachePath);
  }
  return app;
}

bool FamiliesModeOn() {
  const DeviceServices* services = CurrentDeviceServices();
  return services != nullptr && services->app.familiesMode;
}

}  // namespace device
