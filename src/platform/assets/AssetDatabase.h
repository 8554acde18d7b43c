#pragma once
// Data assets: files "<Name>.asset.json" under the resources folder,
//   { "type": "State", "fields": { "m_StartDelay": 0.5, "m_NextState": "LevelSetup" } }
// The asset's name is its file name. Loaded assets stay for the database's lifetime.

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/assets/DataAsset.h"

namespace rt {

class Object;

class AssetDatabase {
public:
    explicit AssetDatabase(std::filesystem::path resources_root);
    ~AssetDatabase();

    // Every asset under resources_root / path, sorted by relative file path. Files are
    // read once; later calls return the same instances.
    std::vector<DataAsset*> load_all(std::string_view path);
    // A loaded asset by name, loading the whole resources tree if it is not there yet.
    DataAsset* find_or_load(std::string_view name);
    DataAsset* find(std::string_view name) const;
    // Where asset files find the object templates they name (none until the engine sets it).
    void set_template_source(std::function<Object*(std::string_view)> source) {
        template_source_ = std::move(source);
    }
    Object* template_by_name(std::string_view name) const {
        return template_source_ ? template_source_(name) : nullptr;
    }

    template <class T>
    T* find_first() const {
        for (const auto& a : assets_)
            if (auto* t = dynamic_cast<T*>(a.get())) return t;
        return nullptr;
    }

    // A new asset of T with its defaults.
    template <class T>
    T* create(std::string name) {
        auto asset = std::make_unique<T>();
        T* raw = asset.get();
        adopt(std::move(asset), &types().of<T>(), std::move(name));
        return raw;
    }
    // A copy of an asset's authored fields under a new name.
    DataAsset* clone(const DataAsset& source, std::string name);

    std::size_t size() const { return assets_.size(); }


private:
    void adopt(std::unique_ptr<DataAsset> asset, const TypeInfo* type, std::string name);

    std::filesystem::path root_;
    std::vector<std::unique_ptr<DataAsset>> assets_;
    std::set<std::filesystem::path> loaded_files_;
    std::map<std::filesystem::path, DataAsset*> by_file_;
    std::function<Object*(std::string_view)> template_source_;
    bool everything_loaded_ = false;
};

}  // namespace rt
