// A disk image that holds one FAT16 volume: its bytes, its layout and its cluster chains.
//
// Nothing is cached. The first FAT is read through a mapping of the image, whose pages are given their room
// on the host before it is made, and everything is written straight through, so file calls, sector calls and
// other programs always agree.
#pragma once

#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/dos/fat/records.h"
#include "platform/dos/host/host_file.h"
#include "platform/dos/sectors.h"

namespace kestrel {

using Cluster = uint16_t;
using Chain = std::vector<Cluster>;

constexpr uint32_t kFewestClusters = 4085;  // with fewer a volume has a 12-bit FAT
constexpr uint32_t kMostClusters = 65524;

// Offsets count bytes from the start of the image.
struct FatLayout {
    DiskGeometry geometry;
    uint32_t volume_sectors = 0;
    uint64_t fat_offset = 0;
    uint32_t fat_bytes = 0;
    uint32_t fat_count = 0;
    uint64_t root_offset = 0;
    uint32_t root_entries = 0;
    uint64_t data_offset = 0;
    uint32_t cluster_bytes = 0;
    uint32_t cluster_end = 0;  // one above the last cluster
};

// Nothing when the image holds no FAT16 volume, or only part of one.
std::optional<FatLayout> fat_read_layout(const HostFile& image);

class FatDisk {
public:
    static std::shared_ptr<FatDisk> open(char drive, const std::string& host_path);
    FatDisk(char drive, HostFile image, const FatLayout& layout, ByteSpan mapping);
    FatDisk(const FatDisk&) = delete;
    FatDisk& operator=(const FatDisk&) = delete;
    ~FatDisk();

    const FatLayout& layout() const { return layout_; }
    bool fail(DosError error) const;

    bool read(uint64_t offset, ByteSpan buffer);
    bool write(uint64_t offset, ByteView bytes);
    bool erase(uint64_t offset, uint64_t size);

    bool is_cluster(uint32_t value) const { return value >= kFatFirstCluster && value < layout_.cluster_end; }
    uint64_t offset_of(Cluster cluster) const;
    uint32_t clusters_for(uint64_t bytes) const;
    uint16_t fat_entry(Cluster cluster) const;
    // Those that the FAT has free and the host has room for.
    uint32_t free_clusters() const;
    // How many new clusters the host has room for.
    uint32_t host_room_in_clusters() const;

    // Nothing when the chain loops or leaves the volume. Cluster 0 starts the empty chain.
    std::optional<Chain> chain(Cluster first) const;
    // Free clusters, by preference those that follow `after`. They stay free until they are linked.
    std::optional<Chain> find_free(uint32_t count, Cluster after = 0) const;
    // Makes a chain of the clusters, and then hangs it on `tail` unless that is 0.
    bool link(std::span<const Cluster> clusters, Cluster tail = 0);
    bool end_chain_at(Cluster cluster);
    bool release(std::span<const Cluster> clusters);

    // The offsets of the directory entries whose files are open for writing.
    std::set<uint64_t> entries_in_use;

private:
    bool needs_host_room(uint64_t offset, uint64_t size) const;
    bool write_fat(Cluster first, std::span<const uint16_t> entries);

    char drive_;
    HostFile image_;
    FatLayout layout_;
    ByteSpan mapping_;
};

// How many clusters at the front follow one another on the disk.
size_t leading_run(std::span<const Cluster> clusters);

}  // namespace kestrel
