#pragma once
// One file of the data folder that every save rewrites whole, kept safe by the rules that the history
// files (THistoryFiles) and the purchase journal (TTicketFile) share:
// - what was read is remembered: which file it was (its stamp), a digest of its bytes (the bytes
//   themselves are not kept) and how completely it was read;
// - a save replaces or deletes only a regular file that is unchanged since it was read and not protected
//   against writing; a file only touched, or an identical copy put in its place (a backup or
//   synchronising program), has not changed: its bytes are compared with those read or written through
//   their digest;
// - the original of a file not read completely is kept before it is replaced, under a name that no later
//   save replaces ("<name>.bak2", or ".bak3", ... when that is taken);
// - the file a save replaces is kept as "<name>.bak" (one generation, a hard link where the file system
//   has them);
// - with the folder locked, the temporary files that a killed save left are removed.
// The owner reads and writes the contents and shows the messages: the operations here return false
// with the text of the failure in Failure(). Plain C++, no Qt.

#include "storage/fileio.h"

#include <filesystem>
#include <functional>
#include <string>

// The texts of the file messages.
namespace SavedFileText {
// "「path」".
std::string Quoted(const std::filesystem::path& path);
std::string ReadError(const std::filesystem::path& path, int err);
std::string WriteError(const std::filesystem::path& path, int err);
std::string BackupError(const std::filesystem::path& path, const std::filesystem::path& backup, int err);
std::string RemoveError(const std::filesystem::path& path, int err);
} // namespace SavedFileText

class TSavedFile {
public:
    // How far the file was read.
    enum class TReadState {
        NotRead,  // not read (yet): a save leaves the file alone
        Missing,  // there was no file
        Complete, // read to its end (or written by a save)
        Partial,  // reading stopped early, or the file only looked complete: the next save keeps a copy
    };
    // The steps of a save that a test hook can make fail (TStepHook): called before each step, a result
    // other than 0 makes the step fail with that error code, through the error path of a real failure.
    enum class TStep {
        None,
        Write,    // a block of the temporary file
        Sync,     // the flush of the temporary file
        Backup,   // the kept copy of a file not read completely
        Previous, // the ".bak" of the previous file
        Rename,   // the temporary file taking the place of the old one
        Remove,   // the deletion of the file
    };
    using TStepHook = std::function<int(TStep)>;
    static int Step(const TStepHook& hook, TStep step) { return hook ? hook(step) : 0; }

    // When the file is read, for the message about a file that another program made after it was found
    // missing: at start-up (the history files) or whenever it is loaded (the journal).
    enum class TReadWhen { AtStartUp, OnLoad };

    TSavedFile(std::filesystem::path path, TReadWhen readWhen);

    const std::filesystem::path& Path() const { return FPath; }
    // "<name>.bak".
    std::filesystem::path PreviousPath() const;

    TReadState ReadState() const { return FState; }
    void SetReadState(TReadState state) { FState = state; }
    // The file is not to be touched: NotRead, and no change of another program noted.
    void MarkNotRead();
    // The last save found the file changed by another program since it was read, and left it alone.
    bool ChangedSinceLoad() const { return FChanged; }
    // The copy kept of a file not read completely (empty while none was needed).
    const std::filesystem::path& BackupPath() const { return FBackup; }
    // The text of the last failure.
    const std::string& Failure() const { return FFailure; }

    // Reading. OpenToRead forgets what was known of the file and opens it: 0 with the file open and its
    // stamp taken; ENOENT when there is none (Missing); another error when it exists but cannot be opened
    // or its stamp taken (Partial, so that the next save keeps it). Read then notes the digest of all the
    // bytes read and how completely they read; a read that failed leaves the bytes unknown
    // (SetReadState(Partial)): then any new stamp counts as a change.
    int OpenToRead(FileIO::TFile& file);
    void Read(TReadState state, const FileIO::TContentDigest& digest);

    // Saving. BeginSave forgets the last save's outcome; Target is the file a save replaces: the name
    // with its links resolved (a symbolic link is written through).
    void BeginSave();
    std::filesystem::path Target() const { return FileIO::ResolveLinks(FPath); }
    // Whether target may be replaced (or, with removing, deleted): a regular file or none, unchanged
    // since it was read, not protected against writing. exists: a file stands at target.
    bool CheckTarget(const std::filesystem::path& target, bool removing, bool& exists);
    // Whether target is still the file read (or last written), in its contents at least.
    bool CheckUnchanged(const std::filesystem::path& target);
    // Keeps the original of a file not read completely (once a run: a save that failed after the copy was
    // made does not make another). kept: a copy was made now (the owner tells the user where).
    bool KeepOriginal(const std::filesystem::path& target, const TStepHook& hook, bool& kept);
    // Checks target once more, keeps it as the ".bak" and puts the new version written (the digest of its
    // bytes in written) in its place; the file then counts as read completely, as written.
    bool PutInPlace(const std::filesystem::path& target, FileIO::TReplacement& replacement,
                    const FileIO::TContentDigest& written, const TStepHook& hook);
    // The same for deleting the file (an empty list): checks it once more, keeps it as the ".bak" and
    // removes it (exists: as CheckTarget found it).
    bool RemoveTarget(const std::filesystem::path& target, bool exists, const TStepHook& hook);
    // Removes the temporary files of this process's kind that a killed save left beside target and
    // beside the ".bak"; only while the folder is locked, so that no other save is running.
    void RemoveLeftovers(const std::filesystem::path& target) const;

private:
    bool Fail(std::string text);
    bool KeepPrevious(const std::filesystem::path& target, const TStepHook& hook);

    std::filesystem::path FPath;
    TReadWhen FReadWhen;
    TReadState FState = TReadState::NotRead;
    FileIO::TFileStamp FLoaded;           // the file as read (or last written)
    FileIO::TContentDigest FLoadedDigest; // the digest of its bytes, when FBytesKnown
    bool FBytesKnown = false;
    bool FChanged = false;
    std::filesystem::path FBackup;
    std::string FFailure;
};
