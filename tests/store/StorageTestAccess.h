#pragma once

#include "Storage.h"

#include <memory>
#include <utility>

// Lets the tests open a store on a folder of their own and reach its connection.
class StorageTestAccess {
public:
    // Throws StorageSetupError like the construction behind Storage::shared().
    static std::unique_ptr<Storage> open(const QString& folderPath) {
        return std::unique_ptr<Storage>(new Storage(folderPath));
    }

    template <class Function> static auto inDatabase(Storage& storage, Function&& function) {
        return storage.dbQueue.inDatabase(std::forward<Function>(function));
    }
};
