#pragma once

namespace platform::db {

// What a Database needs from a dataset open on it: a way to close it when the database closes.
class DatasetLink {
public:
    virtual void closeDataset() = 0;

protected:
    ~DatasetLink() = default;
};

} // namespace platform::db
