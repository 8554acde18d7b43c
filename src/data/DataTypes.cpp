/*
 * Enters the data classes in the shared type registry under fixed names. SingletonComponent reads
 * a class's name back from that registry for its warnings, so IncrementalManager is reported under
 * the string given here.
 */
#include "data/DataTypes.h"

#include "data/Incremental/IncrementalManager.h"
#include "data/Local/PlayerData.h"
#include "data/LocalVariables.h"
#include "data/Remote/RemoteVariables.h"
#include "data/Shop/ShopData.h"
#include "data/Shop/ShopItem.h"
#include "platform/reflect/TypeRegistry.h"

namespace Vantorel {

void RegisterDataTypes() {
    rt::TypeRegistry& t = rt::types();
    t.add<Data::Local::PlayerData>("PlayerData");
    t.add<Data::Remote::RemoteVariables>("RemoteVariables");
    t.add<Data::LocalVariables>("LocalVariables");
    t.add<IncrementalIdle::IncrementalManager>("IncrementalManager");
    t.add<Data::ShopItem>("ShopItem");
    t.add<Data::ShopData>("ShopData");
}

}  // namespace Vantorel
