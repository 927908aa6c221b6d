#include "platform/dos/fat/fat_disk.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <algorithm>
#include <utility>

#include "platform/dos/failure.h"
#include "platform/dos/host/fault_gate.h"

namespace kestrel {
namespace {

// Freed runs of at least this size are handed back to the host, which keeps the image sparse.
constexpr uint64_t kWorthGivingBack = 1 << 20;

// The image is sparse, so a cluster takes room on the host only when it is written. Clusters are handed out
// only while the host has room for them and this much besides, which the writes that finish files need
// (directory entries, the ends of tables and media files): a full host looks to DOS like a full disk.
constexpr uint64_t kHostReserve = 2 << 20;

}  // namespace

size_t leading_run(std::span<const Cluster> clusters) {
    size_t length = 1;
    while (length < clusters.size() && clusters[length] == clusters[length - 1] + 1) ++length;
    return length;
}

std::shared_ptr<FatDisk> FatDisk::open(char drive, const std::string& host_path) {
    std::optional<HostFile> image = HostFile::open(host_path, O_RDWR);
    const std::optional<FatLayout> layout = image ? fat_read_layout(*image) : std::nullopt;
    if (!layout) {
        dos_fail(image ? DosError::Damaged : DosError::NotReady, drive);
        return nullptr;
    }
    const size_t size = layout->fat_offset + layout->fat_bytes;
    // A page of a sparse image that was never written would take room on the host when the mapping first
    // reads it, and on a full host disk that read would end the program with a signal. So the pages get
    // their room now, or the drive is not opened.
    if (posix_fallocate(image->descriptor(), 0, static_cast<off_t>(size)) != 0) {
        dos_fail(DosError::DiskFull, drive);
        return nullptr;
    }
    void* mapping = mmap(nullptr, size, PROT_READ, MAP_SHARED, image->descriptor(), 0);
    if (mapping == MAP_FAILED) {
        dos_fail(DosError::NotReady, drive);
        return nullptr;
    }
    return std::make_shared<FatDisk>(drive, std::move(*image), *layout,
                                     ByteSpan(static_cast<uint8_t*>(mapping), size));
}

FatDisk::FatDisk(char drive, HostFile image, const FatLayout& layout, ByteSpan mapping)
    : drive_(drive), image_(std::move(image)), layout_(layout), mapping_(mapping) {}

FatDisk::~FatDisk() {
    munmap(mapping_.data(), mapping_.size());
}

bool FatDisk::fail(DosError error) const {
    return dos_fail(error, drive_);
}

bool FatDisk::read(uint64_t offset, ByteSpan buffer) {
    return (fault_gate_read() && image_.read(offset, buffer)) || fail(DosError::ReadFault);
}

bool FatDisk::write(uint64_t offset, ByteView bytes) {
    if (bytes.empty()) return true;
    const uint64_t sector_bytes = layout_.geometry.bytes_per_sector;
    const uint64_t lead = offset % sector_bytes;
    const uint64_t sectors = divide_rounding_up(lead + bytes.size(), sector_bytes);
    const uint64_t granted = fault_gate_write(sectors);
    if (granted < sectors) {
        if (granted > 0) image_.write(offset, bytes.first(granted * sector_bytes - lead));
        return fail(DosError::WriteFault);
    }
    if (fault_gate_host_is_full() && needs_host_room(offset, bytes.size()) && !fault_gate_host_room())
        return fail(DosError::DiskFull);
    return image_.write(offset, bytes) || fail(dos_error_from_host(DosError::WriteFault));
}

// Whether the range holds a part that the host has not stored yet, which a write would need room for.
bool FatDisk::needs_host_room(uint64_t offset, uint64_t size) const {
    const off_t hole = lseek(image_.descriptor(), static_cast<off_t>(offset), SEEK_HOLE);
    return hole >= 0 && static_cast<uint64_t>(hole) < offset + size;
}

bool FatDisk::erase(uint64_t offset, uint64_t size) {
    if (fault_gate_write(1) == 0) return fail(DosError::WriteFault);
    if (size == 0 || image_.give_back(offset, size)) return true;
    const Bytes zeros(std::min(size, kWorthGivingBack));
    for (uint64_t done = 0; done < size; done += zeros.size()) {
        const ByteView piece = ByteView(zeros).first(std::min<uint64_t>(zeros.size(), size - done));
        if (!image_.write(offset + done, piece)) return fail(dos_error_from_host(DosError::WriteFault));
    }
    return true;
}

uint64_t FatDisk::offset_of(Cluster cluster) const {
    return layout_.data_offset + uint64_t{layout_.cluster_bytes} * (cluster - kFatFirstCluster);
}

uint32_t FatDisk::clusters_for(uint64_t bytes) const {
    return divide_rounding_up(bytes, layout_.cluster_bytes);
}

uint16_t FatDisk::fat_entry(Cluster cluster) const {
    return reinterpret_cast<const uint16_t*>(mapping_.data() + layout_.fat_offset)[cluster];
}

uint32_t FatDisk::free_clusters() const {
    uint32_t count = 0;
    for (uint32_t cluster = kFatFirstCluster; cluster < layout_.cluster_end; ++cluster) {
        count += fat_entry(cluster) == kFatFree;
    }
    return std::min(count, host_room_in_clusters());
}

uint32_t FatDisk::host_room_in_clusters() const {
    if (!fault_gate_host_room()) return 0;
    struct statvfs host;
    if (fstatvfs(image_.descriptor(), &host) != 0) return UINT32_MAX;
    const uint64_t room = uint64_t{host.f_bavail} * host.f_frsize;
    const uint64_t usable = room > kHostReserve ? room - kHostReserve : 0;
    return static_cast<uint32_t>(std::min<uint64_t>(usable / layout_.cluster_bytes, UINT32_MAX));
}

std::optional<Chain> FatDisk::chain(Cluster first) const {
    Chain clusters;
    if (first == 0) return clusters;
    uint16_t next = first;
    while (is_cluster(next) && clusters.size() < layout_.cluster_end) {
        clusters.push_back(next);
        next = fat_entry(next);
    }
    if (next >= kFatEndMin && !clusters.empty()) return clusters;
    fail(DosError::Damaged);
    return std::nullopt;
}

std::optional<Chain> FatDisk::find_free(uint32_t count, Cluster after) const {
    Chain found;
    uint32_t cluster = after;
    for (uint32_t tried = kFatFirstCluster; tried < layout_.cluster_end && found.size() < count; ++tried) {
        cluster = is_cluster(cluster + 1) ? cluster + 1 : kFatFirstCluster;
        if (fat_entry(cluster) == kFatFree) found.push_back(cluster);
    }
    if (found.size() == count && (count == 0 || (fault_gate_growth() && count <= host_room_in_clusters())))
        return found;
    fail(DosError::DiskFull);
    return std::nullopt;
}

bool FatDisk::write_fat(Cluster first, std::span<const uint16_t> entries) {
    const ByteView bytes(reinterpret_cast<const uint8_t*>(entries.data()), entries.size_bytes());
    for (uint64_t copy = 0; copy < layout_.fat_count; ++copy) {
        const uint64_t offset = layout_.fat_offset + copy * layout_.fat_bytes + first * sizeof(uint16_t);
        if (!write(offset, bytes)) return false;
    }
    return true;
}

bool FatDisk::link(std::span<const Cluster> clusters, Cluster tail) {
    if (clusters.empty()) return true;
    Chain successors(clusters.begin() + 1, clusters.end());
    successors.push_back(kFatEnd);
    bool written = true;
    for (size_t done = 0, run = 0; written && done < clusters.size(); done += run) {
        run = leading_run(clusters.subspan(done));
        written = write_fat(clusters[done], std::span(successors).subspan(done, run));
    }
    if (written && (tail == 0 || write_fat(tail, clusters.first(1)))) return true;

    if (tail == 0 || end_chain_at(tail)) release(clusters);
    return false;
}

bool FatDisk::end_chain_at(Cluster cluster) {
    return write_fat(cluster, std::span(&kFatEnd, 1));
}

bool FatDisk::release(std::span<const Cluster> clusters) {
    while (!clusters.empty()) {
        const size_t run = leading_run(clusters);
        if (!write_fat(clusters.front(), Chain(run, kFatFree))) return false;
        const uint64_t size = uint64_t{layout_.cluster_bytes} * run;
        if (size >= kWorthGivingBack) image_.give_back(offset_of(clusters.front()), size);
        clusters = clusters.subspan(run);
    }
    return true;
}

}  // namespace kestrel
