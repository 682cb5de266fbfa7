/*
 * Keeps one process-wide store of painted layers, appended one after another to a single pixel
 * buffer. Each call that reads the store goes through Current(), which empties it when the content
 * root has changed, so layer numbers obtained before such a change no longer hold.
 */
#include "platform/render/TextureLibrary.h"

#include <map>
#include <system_error>

#include "platform/render/TextureRecipe.h"
#include "platform/resources/Resources.h"
#include "platform/runtime/Log.h"

namespace engine {
namespace {

struct TextureStore {
  std::map<std::string, int> layers;  // -1 for a name without a usable recipe
  std::vector<uint8_t> pixels;
  int count = 0;
  int version = 0;
  int rootVersion = -1;
};

TextureStore& TheTextures() {
  static TextureStore store;
  return store;
}

TextureStore& Current() {
  TextureStore& store = TheTextures();
  if (store.rootVersion != Resources::ContentRootVersion()) {
    store.layers.clear();
    store.pixels.clear();
    store.count = 0;
    // The version goes up rather than back to 0, so a reader comparing versions sees the emptied
    // store as a change.
    ++store.version;
    store.rootVersion = Resources::ContentRootVersion();
  }
  return store;
}

}  // namespace

int TextureLibrary::Layer(const std::string& name) {
  if (name.empty()) return -1;
  TextureStore& store = Current();
  if (auto it = store.layers.find(name); it != store.layers.end()) return it->second;
  int& layer = store.layers[name];
  // Stored before the file is tried, so a failed name is reported once and then found as -1 until
  // the store is emptied.
  layer = -1;
  const std::filesystem::path file = RecipeFolder() / (name + ".json");
  std::error_code ec;
  // A name with a slash is refused even if such a file exists.
  if (name.find_first_of("/\\") != std::string::npos || !std::filesystem::is_regular_file(file, ec)) {
    Log::Error("TextureLibrary: there is no texture '" + name + "' (" + file.string() + "); it draws untextured");
    return -1;
  }
  std::string error;
  const std::vector<uint8_t> pixels = TextureRecipe::Load(file, error);
  if (pixels.empty()) {
    Log::Error("TextureLibrary: " + error + "; it draws untextured");
    return -1;
  }
  store.pixels.insert(store.pixels.end(), pixels.begin(), pixels.end());
  layer = store.count++;
  ++store.version;
  return layer;
}

int TextureLibrary::LayerCount() { return Current().count; }
const std::vector<uint8_t>& TextureLibrary::Pixels() { return Current().pixels; }
int TextureLibrary::Version() { return Current().version; }
std::filesystem::path TextureLibrary::RecipeFolder() { return Resources::ContentRoot() / "Textures"; }

}  // namespace engine
