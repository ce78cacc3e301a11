#include "storage/savedfile.h"

#include <cerrno>
#include <system_error>

using FileIO::ErrorText;

namespace SavedFileText {

std::string Quoted(const std::filesystem::path& path) {
    return "「" + path.string() + "」";
}

std::string ReadError(const std::filesystem::path& path, int err) {
    return Quoted(path) + "を読み込めませんでした（" + ErrorText(err) + "）";
}

std::string WriteError(const std::filesystem::path& path, int err) {
    return Quoted(path) + "に書き込めませんでした（" + ErrorText(err) + "）";
}

std::string BackupError(const std::filesystem::path& path, const std::filesystem::path& backup, int err) {
    return Quoted(path) + "のバックアップ" + Quoted(backup) + "を作れませんでした（" + ErrorText(err) + "）";
}

std::string RemoveError(const std::filesystem::path& path, int err) {
    return Quoted(path) + "を削除できませんでした（" + ErrorText(err) + "）";
}

} // namespace SavedFileText

using SavedFileText::BackupError;
using SavedFileText::Quoted;
using SavedFileText::RemoveError;
using SavedFileText::WriteError;

TSavedFile::TSavedFile(std::filesystem::path path, TReadWhen readWhen)
    : FPath(std::move(path)), FReadWhen(readWhen) {}

std::filesystem::path TSavedFile::PreviousPath() const {
    std::filesystem::path path = FPath;
    path += ".bak";
    return path;
}

void TSavedFile::MarkNotRead() {
    FState = TReadState::NotRead;
    FChanged = false;
}

bool TSavedFile::Fail(std::string text) {
    FFailure = std::move(text);
    return false;
}

int TSavedFile::OpenToRead(FileIO::TFile& file) {
    FChanged = false;
    FLoaded = FileIO::TFileStamp{};
    FLoadedDigest = FileIO::TContentDigest{};
    FBytesKnown = false;
    // Only a regular file is opened and read, so a FIFO or a device at the name never blocks.
    if (int err = FileIO::OpenRegularForRead(FPath, file)) {
        if (err == ENOENT) {
            FState = TReadState::Missing;
            return err;
        }
        FileIO::StampOf(FPath, FLoaded);
        FState = TReadState::Partial; // it exists but could not be read: keep it safe at the next save
        return err;
    }
    // The file read is the one whose stamp a save compares with the file it is about to replace.
    if (int err = file.Stamp(FLoaded)) {
        FState = TReadState::Partial;
        return err;
    }
    return 0;
}

void TSavedFile::Read(TReadState state, const FileIO::TContentDigest& digest) {
    FState = state;
    FLoadedDigest = digest;
    FBytesKnown = true;
}

void TSavedFile::BeginSave() {
    FChanged = false;
    FFailure.clear();
}

bool TSavedFile::CheckTarget(const std::filesystem::path& target, bool removing, bool& exists) {
    FileIO::TFileStamp now;
    if (int err = FileIO::StampOf(target, now))
        return Fail(WriteError(FPath, err));
    if (now.Exists && !now.Regular) {
        std::error_code ec;
        return Fail(
            WriteError(FPath, std::filesystem::is_directory(target, ec) ? EISDIR : FileIO::NotRegularFile));
    }
    if (!CheckUnchanged(target))
        return false;
    exists = now.Exists;
    if (now.Exists) {
        if (int err = FileIO::CheckReplaceable(target))
            return Fail(removing ? RemoveError(FPath, err) : WriteError(FPath, err));
    }
    return true;
}

bool TSavedFile::CheckUnchanged(const std::filesystem::path& target) {
    FileIO::TFileStamp now;
    if (int err = FileIO::StampOf(target, now))
        return Fail(WriteError(FPath, err));
    if (now == FLoaded)
        return true;
    // A backup or synchronising program may touch the file, or put an identical copy in its place: only
    // a change of its contents counts as another program's change.
    if (FLoaded.Exists && now.Exists && now.Regular && FBytesKnown && now.Size == FLoadedDigest.Size()) {
        FileIO::TFile file;
        FileIO::TFileStamp read;
        FileIO::TContentDigest digest;
        if (FileIO::OpenRegularForRead(target, file) == 0 && file.Stamp(read) == 0 &&
            FileIO::DigestRest(file, digest) == 0 && digest == FLoadedDigest) {
            FLoaded = read;
            return true;
        }
    }
    FChanged = true;
    if (!FLoaded.Exists)
        return Fail(Quoted(FPath) +
                    (FReadWhen == TReadWhen::AtStartUp ? "は起動した後に" : "は読み込んだ後に") +
                    "ほかのプログラムが作ったため、そのままにしました。");
    if (!now.Exists)
        return Fail(Quoted(FPath) + "は読み込んだ後にほかのプログラムが削除したため、作り直しませんでした。");
    return Fail(Quoted(FPath) + "は読み込んだ後にほかのプログラムが書き換えたため、そのままにしました。");
}

bool TSavedFile::KeepOriginal(const std::filesystem::path& target, const TStepHook& hook, bool& kept) {
    kept = false;
    if (!FBackup.empty())
        return true; // kept earlier in this run (a save that failed after the copy was made)
    if (!FileIO::Exists(target))
        return true; // nothing left to lose
    // ".bak" is the previous file of every save; a kept original takes a name no save replaces.
    std::filesystem::path backup;
    int err = EEXIST;
    for (int n = 2; err == EEXIST; ++n) {
        backup = FPath;
        backup += ".bak" + std::to_string(n);
        if (FileIO::Exists(backup))
            continue;
        err = Step(hook, TStep::Backup);
        if (err == 0)
            err = FileIO::LinkOrCopy(target, backup);
    }
    if (err != 0)
        return Fail(BackupError(FPath, backup, err));
    FBackup = backup;
    kept = true;
    return true;
}

bool TSavedFile::KeepPrevious(const std::filesystem::path& target, const TStepHook& hook) {
    if (!FileIO::Exists(target))
        return true;
    // The previous file gets a second name beside the ".bak" first, which then takes the place of the
    // older ".bak" in one step: there is always one complete ".bak" once the first save is done.
    const std::filesystem::path previous = PreviousPath();
    FileIO::TFileStamp current, kept;
    if (FileIO::StampOf(target, current) == 0 && FileIO::StampOf(previous, kept) == 0 && kept.Exists &&
        kept.Volume == current.Volume && kept.Index == current.Index)
        return true; // already its ".bak" (a save that failed after this step, tried again)
    std::filesystem::path link;
    int err = EEXIST;
    for (unsigned n = 1; n <= 100 && err == EEXIST; ++n) {
        link = previous;
        link += "." + std::to_string(FileIO::ProcessId()) + "-" + std::to_string(n) + ".tmp";
        err = FileIO::LinkOrCopy(target, link);
    }
    if (err == 0)
        err = Step(hook, TStep::Previous);
    // The rename or removal of the target that follows flushes the folder (and with it this rename and
    // the kept copies) when the target lies in it; a link's target elsewhere leaves that to this one.
    if (err == 0)
        err = FileIO::Replace(link, previous, target.parent_path() != previous.parent_path());
    // A rename between two names of one file does nothing and keeps both (another process made the same
    // ".bak" meanwhile): the second name goes in any case.
    if (FileIO::Exists(link))
        FileIO::Remove(link);
    if (err != 0)
        return Fail(BackupError(FPath, previous, err));
    return true;
}

bool TSavedFile::PutInPlace(const std::filesystem::path& target, FileIO::TReplacement& replacement,
                            const FileIO::TContentDigest& written, const TStepHook& hook) {
    // Once more right before the old file goes: writing took a while.
    if (!CheckUnchanged(target) || !KeepPrevious(target, hook))
        return false;
    int err = Step(hook, TStep::Rename);
    if (err == 0)
        err = replacement.Commit();
    if (err != 0)
        return Fail(WriteError(FPath, err));
    FState = TReadState::Complete;
    FLoaded = replacement.NewStamp();
    FLoadedDigest = written;
    FBytesKnown = true;
    return true;
}

bool TSavedFile::RemoveTarget(const std::filesystem::path& target, bool exists, const TStepHook& hook) {
    if (!CheckUnchanged(target))
        return false;
    if (exists) {
        if (!KeepPrevious(target, hook))
            return false;
        int err = Step(hook, TStep::Remove);
        if (err == 0)
            err = FileIO::Remove(target);
        if (err != 0 && err != ENOENT)
            return Fail(RemoveError(FPath, err));
    }
    FState = TReadState::Complete;
    FLoaded = FileIO::TFileStamp{};
    FLoadedDigest = FileIO::TContentDigest{};
    FBytesKnown = true;
    return true;
}

void TSavedFile::RemoveLeftovers(const std::filesystem::path& target) const {
    // With the folder locked no other saving process runs: temporary files of the target or of the
    // ".bak" are leftovers of a process that was killed while saving.
    const std::string names[2] = {target.filename().string(), PreviousPath().filename().string()};
    const std::filesystem::path folders[2] = {target.parent_path(), FPath.parent_path()};
    for (int f = 0; f < (folders[0] == folders[1] ? 1 : 2); ++f) {
        std::error_code ec;
        for (std::filesystem::directory_iterator it(folders[f], ec), done; !ec && it != done;
             it.increment(ec)) {
            const std::string name = it->path().filename().string();
            std::error_code typeEc;
            if ((FileIO::IsTemporaryNameOf(name, names[0]) || FileIO::IsTemporaryNameOf(name, names[1])) &&
                !it->is_directory(typeEc))
                FileIO::Remove(it->path());
        }
    }
}
