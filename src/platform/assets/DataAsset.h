#pragma once
// Shared data authored ahead of time (states, tuning, player record). Assets live as long
// as the asset database that loaded them and are never written back to their files.

#include <string>

#include "platform/base/Ref.h"
#include "platform/reflect/TypeRegistry.h"

namespace rt {

class DataAsset : public Tracked {
public:
    DataAsset() = default;
    ~DataAsset() override = default;

    const std::string& name() const { return name_; }
    void set_name(std::string name) { name_ = std::move(name); }
    const TypeInfo* type() const { return type_; }

    // After the asset's fields have been read (or copied, for a clone).
    virtual void on_loaded() {}

private:
    friend class AssetDatabase;
    std::string name_;
    const TypeInfo* type_ = nullptr;
};

}  // namespace rt
