/*
 * Keeps the open drawings in a list, with one of them current and its database set as the working
 * one. Opening and activating make the document current first and tell the reactors afterwards, so
 * a reactor already finds it through curDoc. Closing tells them first, while the document is still
 * in the list. Whether a drawing is modified is judged by comparing its database's revision with
 * the one noted at the last save.
 */
#include "host/editor/document.h"

#include <algorithm>
#include <utility>

#include "host/base/path.h"
#include "host/db/database.h"
#include "host/editor/front_end.h"
#include "host/editor/reader.h"

// The revision is read through the member, since the parameter has been moved from by then. This
// relies on database_ being declared before savedRevision_, and on a database that is not null.
AcApDocument::AcApDocument(std::unique_ptr<AcDbDatabase> database, const CString& fileName, bool titled)
    : database_(std::move(database)), fileName_(fileName), titled_(titled), savedRevision_(database_->revision()) {}

// Defined here because the header only declares AcDbDatabase, and unique_ptr needs the complete
// type to delete it.
AcApDocument::~AcApDocument() = default;

bool AcApDocument::isModified() const {
    return database_->revision() != savedRevision_;
}

void AcApDocument::markSaved(const CString& fileName) {
    fileName_ = fileName;
    titled_ = true;
    database_->setFileName(fileName);
    // Read after the name is set, so that the noted revision also covers whatever setting the name
    // did to the database.
    savedRevision_ = database_->revision();
}

void AcApDocument::markUnmodified() {
    savedRevision_ = database_->revision();
}

std::vector<AcApDocument*> AcApDocManager::documents() const {
    std::vector<AcApDocument*> all;
    for (const auto& document : documents_)
        all.push_back(document.get());
    return all;
}

AcApDocument* AcApDocManager::document(const AcDbDatabase* database) const {
    const auto found = std::ranges::find(documents_, database, &AcApDocument::database);
    return found == documents_.end() ? nullptr : found->get();
}

AcApDocument* AcApDocManager::addDocument(std::unique_ptr<AcDbDatabase> database, const CString& fileName) {
    if (!database) database = std::make_unique<AcDbDatabase>();
    database->setFileName(fileName);
    const bool titled = !fileName.IsEmpty();
    // The first untitled drawing is Drawing1 plus the extension. The count never goes down, so
    // closing Drawing1 does not free its name. The database itself keeps the empty name.
    const CString name = titled ? fileName : Format(L"Drawing%d", ++untitledCount_) + DrawingExtension();
    AcApDocument* added =
        documents_.emplace_back(std::make_unique<AcApDocument>(std::move(database), name, titled)).get();
    makeCurrent(added);
    notify(&AcApDocManagerReactor::documentCreated, added);
    NotifyModulesOfDrawing();
    notify(&AcApDocManagerReactor::documentActivated, added);
    // Both steps have to follow the notifications: an earlier baseline would show a new drawing as
    // modified by what the reactors added.
    added->savedRevision_ = added->database()->revision();
    added->database()->setUndoRecording(true);
    return added;
}

AcApDocument* AcApDocManager::newDocument() {
    return addDocument(nullptr);
}

void AcApDocManager::activateDocument(AcApDocument* document) {
    if (!document || document == current_) return;
    makeCurrent(document);
    notify(&AcApDocManagerReactor::documentActivated, document);
    // The text is taken out before it is queued, so a later activation does not run it again.
    if (!document->pendingInput.IsEmpty()) QueueInput(std::exchange(document->pendingInput, {}));
}

void AcApDocManager::closeDocument(AcApDocument* document) {
    const auto place = [&] { return std::ranges::find(documents_, document, &std::unique_ptr<AcApDocument>::get); };
    if (place() == documents_.end()) return;
    notify(&AcApDocManagerReactor::documentToBeDestroyed, document);
    // Searched again, because a reactor may have opened or closed other documents and so moved
    // this one.
    const size_t index = place() - documents_.begin();
    // Held until the function returns, so the document outlives its removal from the list and the
    // switch to its neighbour.
    const auto closing = std::move(documents_[index]);
    documents_.erase(documents_.begin() + index);
    if (document == current_) makeCurrent(nullptr);
    // The next document has moved into the freed place. Closing index 0 of 3 activates the new
    // index 0; closing index 2 of 3 gives min(2, 1) = 1, the one before.
    if (!current_ && !documents_.empty()) activateDocument(documents_[std::min(index, documents_.size() - 1)].get());
    CurrentFrontEnd().Invalidate(Repaint::Drawing);
}

void AcApDocManager::sendStringToExecute(AcApDocument* document, const CString& text, bool activate) {
    if (!activate && document && document != current_) {
        document->pendingInput += text;
        return;
    }
    // Does nothing for null or for the current document, so the text then goes to the input of the
    // current one.
    activateDocument(document);
    QueueInput(text);
}

void AcApDocManager::setCurDocument(AcApDocument* document) {
    if (!document || document == current_) return;
    current_ = document;
    acdbSetWorkingDatabase(document->database());
}

void AcApDocManager::lockDocument(AcApDocument* document) {
    if (!document) return;
    // Only the step from 0 to 1 opens the undo group, and only the step back to 0 closes it: two
    // nested locks still make one group.
    if (document->locks++ == 0) document->database()->beginUndoGroup();
}

void AcApDocManager::unlockDocument(AcApDocument* document) {
    if (!document || document->locks == 0) return;
    if (--document->locks == 0) document->database()->endUndoGroup();
    CurrentFrontEnd().Invalidate(Repaint::Drawing);
}

void AcApDocManager::addReactor(AcApDocManagerReactor* reactor) {
    if (std::ranges::find(reactors_, reactor) == reactors_.end()) reactors_.push_back(reactor);
}

void AcApDocManager::removeReactor(AcApDocManagerReactor* reactor) {
    std::erase(reactors_, reactor);
}

void AcApDocManager::makeCurrent(AcApDocument* document) {
    current_ = document;
    acdbSetWorkingDatabase(document ? document->database() : nullptr);
    CurrentFrontEnd().Invalidate(Repaint::Drawing);
}

void AcApDocManager::notify(void (AcApDocManagerReactor::*event)(AcApDocument*), AcApDocument* document) {
    // Reactors may add or remove reactors while being told. The copy keeps the loop valid, and the
    // search in the live list skips one removed meanwhile, which may already be deleted. One added
    // during an event first hears the next.
    const auto reactors = reactors_;
    for (AcApDocManagerReactor* reactor : reactors)
        if (std::ranges::find(reactors_, reactor) != reactors_.end()) (reactor->*event)(document);
}

AcApDocManager* acDocManagerPtr() {
    // Never destroyed: at exit the reactors and classes that its drawings need may be gone already.
    static auto* const manager = new AcApDocManager;
    return manager;
}

AcApDocument* curDoc() {
    return acDocManagerPtr()->curDocument();
}
