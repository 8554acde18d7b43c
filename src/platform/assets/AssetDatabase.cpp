/*
 * Reads data assets from the resources folder into objects the database owns, and looks them up by
 * name. A load collects and sorts the files, builds and adopts an object for each, and only then
 * reads fields and runs on_loaded(), so references resolve against objects that already exist.
 * Later loads reuse the recorded file-to-asset map, and cloning goes through the same adoption
 * step without a file.
 */
#include "platform/assets/AssetDatabase.h"

#include <algorithm>

#include "platform/base/Files.h"
#include "platform/base/Log.h"

namespace rt {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kSuffix = ".asset.json";

bool is_asset_file(const fs::path& p) {
    std::string name = p.filename().string();
    // Strictly longer than the suffix, so a file called just ".asset.json", which would give an
    // empty name, is not taken.
    return name.size() > kSuffix.size() && name.ends_with(kSuffix);
}

// Requires a path that passed is_asset_file(), since the subtraction would wrap on a shorter name:
// "State.asset.json" has 16 characters, less 11 leaves "State".
std::string asset_name(const fs::path& p) {
    std::string name = p.filename().string();
    return name.substr(0, name.size() - kSuffix.size());
}

// Resource paths come from code, but they are still kept inside the resources folder.
bool safe_relative(std::string_view path) {
    fs::path p(path);
    if (p.is_absolute()) return false;
    for (const auto& part : p)
        if (part == "..") return false;
    return true;
}

class AssetReadContext : public ReadContext {
public:
    explicit AssetReadContext(AssetDatabase& db) : db_(db) {}
    DataAsset* asset_by_name(std::string_view name) override { return db_.find(name); }
    Object* template_by_name(std::string_view name) override {
        return source_ ? source_(name) : nullptr;
    }
    AssetDatabase::TemplateSource source_;

private:
    AssetDatabase& db_;
};

}  // namespace

AssetDatabase::AssetDatabase(fs::path resources_root) : root_(std::move(resources_root)) {}
AssetDatabase::~AssetDatabase() = default;

void AssetDatabase::adopt(std::unique_ptr<DataAsset> asset, const TypeInfo* type,
                          std::string name) {
    asset->type_ = type;
    asset->name_ = std::move(name);
    assets_.push_back(std::move(asset));
}

std::vector<DataAsset*> AssetDatabase::load_all(std::string_view path) {
    std::vector<DataAsset*> result;
    if (!safe_relative(path)) {
        log_error("[Assets] refusing resource path '" + std::string(path) + "'");
        return result;
    }
    fs::path dir = root_ / fs::path(path);
    std::error_code ec;
    std::vector<fs::path> files;
    if (fs::is_directory(dir, ec)) {
        for (auto it = fs::recursive_directory_iterator(dir, ec);
             !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
            if (it->is_regular_file(ec) && is_asset_file(it->path())) files.push_back(it->path());
        }
    }
    // Directory iteration has no defined order. Sorting also fixes the adoption order, and with it
    // which of two same-named assets in one load find() returns.
    std::sort(files.begin(), files.end());

    // Two passes so assets can refer to each other in any order.
    struct Fresh {
        DataAsset* asset;
        Json fields;
        std::string source;
    };
    std::vector<Fresh> fresh;
    for (const fs::path& file : files) {
        // Recorded before reading, so a file that fails below is logged once and not tried again
        // by later loads.
        if (!loaded_files_.insert(file).second) continue;
        auto text = read_text_file(file);
        Json doc = text ? parse_json(*text) : Json();
        std::string source = fs::relative(file, root_, ec).string();
        if (!doc.is_object() || !doc.contains("type") || !doc["type"].is_string()) {
            log_error("[Assets] " + source +
                      ": not an asset file (needs a JSON object with \"type\")");
            continue;
        }
        const TypeInfo* type = types().find(doc["type"].get<std::string>());
        if (!type || !type->make_asset) {
            log_error("[Assets] " + source + ": unknown asset type '" +
                      doc["type"].get<std::string>() + "'");
            continue;
        }
        auto asset = type->make_asset();
        DataAsset* raw = asset.get();
        adopt(std::move(asset), type, asset_name(file));
        by_file_[file] = raw;
        fresh.push_back({raw, doc.value("fields", Json::object()), source});
    }
    AssetReadContext context(*this);
    context.source_ = template_source_;
    for (auto& f : fresh) {
        context.source = f.source;
        f.asset->type()->fields->read(f.asset, f.fields, context);
    }
    // By now the whole batch has its fields, so a hook may look into other new assets, though
    // their own hooks may not have run yet.
    for (auto& f : fresh) f.asset->on_loaded();

    // Goes over all files found, not just the new ones, so a repeated load returns the earlier
    // instances. Files that failed have no entry and are left out.
    for (const fs::path& file : files)
        if (auto it = by_file_.find(file); it != by_file_.end()) result.push_back(it->second);
    return result;
}

DataAsset* AssetDatabase::find(std::string_view name) const {
    for (const auto& a : assets_)
        if (a->name() == name) return a.get();
    return nullptr;
}

DataAsset* AssetDatabase::find_or_load(std::string_view name) {
    if (DataAsset* a = find(name)) return a;
    if (!everything_loaded_) {
        // Set before the load, so a call made while assets are loading cannot start the full scan
        // again, and later misses cost only a search.
        everything_loaded_ = true;
        load_all("");
    }
    return find(name);
}

DataAsset* AssetDatabase::clone(const DataAsset& source, std::string name) {
    const TypeInfo* type = source.type();
    if (!type || !type->make_asset) return nullptr;
    auto copy = type->make_asset();
    CloneContext context;
    type->fields->copy(copy.get(), &source, context);
    DataAsset* raw = copy.get();
    adopt(std::move(copy), type, std::move(name));
    // Runs after adoption, so the hook sees the clone's own name and type.
    raw->on_loaded();
    return raw;
}

}  // namespace rt
