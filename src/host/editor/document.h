// Open drawings, their manager and its reactors.
#pragma once

#include <map>
#include <memory>
#include <vector>

#include "host/base/wide_string.h"
#include "host/editor/graphics.h"
#include "host/editor/paper_space.h"
#include "host/editor/view.h"

class AcDbDatabase;

class AcApDocument {
public:
    AcApDocument(std::unique_ptr<AcDbDatabase> database, const CString& fileName, bool titled);
    ~AcApDocument();

    AcDbDatabase* database() const { return database_.get(); }

    /// The full path; for a drawing never saved, a name such as "Drawing1.dxf".
    const CString& fileName() const { return fileName_; }
    bool isTitled() const { return titled_; }

    /// Whether the database has changed since it was opened or last saved.
    bool isModified() const;

    /// To be called after a successful save under this path.
    void markSaved(const CString& fileName);
    /// Counts the changes made so far as none, for those that change nothing that is saved.
    void markUnmodified();

    ViewportLayout layout;
    std::map<CString, ViewportLayout> savedLayouts;
    PaperSpaceState paper;
    TemporaryGraphics graphics;
    SelectionSet pickFirst;  ///< shown highlighted
    SelectionSet previousSelection;
    CString pendingInput;  ///< sent to it while it was not active
    int locks = 0;

private:
    friend class AcApDocManager;

    std::unique_ptr<AcDbDatabase> database_;
    CString fileName_;
    bool titled_;
    unsigned long long savedRevision_ = 0;
};

class AcApDocManagerReactor {
public:
    virtual ~AcApDocManagerReactor() = default;

    /// The document is already the current one; documentActivated follows.
    virtual void documentCreated(AcApDocument*) {}
    virtual void documentActivated(AcApDocument*) {}
    virtual void documentToBeDestroyed(AcApDocument*) {}
};

class AcApDocManager {
public:
    /// Null only before the first document is added and after the last is closed. Its database is the working one.
    AcApDocument* curDocument() const { return current_; }

    /// In the order of opening.
    std::vector<AcApDocument*> documents() const;
    AcApDocument* document(const AcDbDatabase* database) const;

    /// Adds a document and activates it. No database means an empty drawing, no file name an untitled one.
    /// What the reactors put into it can't be undone and does not count as a change.
    AcApDocument* addDocument(std::unique_ptr<AcDbDatabase> database, const CString& fileName = {});
    AcApDocument* newDocument();

    /// A front end must not switch or close documents while IsCommandActive: it queues Esc first.
    void activateDocument(AcApDocument* document);

    /// Closes without asking or saving, and activates a neighbour if there is one.
    void closeDocument(AcApDocument* document);

    /// QueueInput, after activating the document. Without activation, a document that is not the current one takes the
    /// text when it next becomes active.
    void sendStringToExecute(AcApDocument* document, const CString& text, bool activate = true);

    /// Makes another drawing the one that commands work in, the working database included, without showing it or
    /// telling the reactors; for a command that changes a drawing beside its own. Make the first one current again.
    void setCurDocument(AcApDocument* document);

    /// Between these, what a command changes in the document is one undo step there, whichever document runs the
    /// command. They nest. Unlocking shows the change, in a document that is shown.
    void lockDocument(AcApDocument* document);
    void unlockDocument(AcApDocument* document);

    /// While activation is disabled, as it is while a check window shows one drawing, the user cannot make another
    /// drawing current: the tabs, NEW and OPEN refuse with a message. Code may still activate documents.
    bool isDocumentActivationEnabled() const { return activationEnabled_; }
    void disableDocumentActivation() { activationEnabled_ = false; }
    void enableDocumentActivation() { activationEnabled_ = true; }

    /// Reactors are not owned.
    void addReactor(AcApDocManagerReactor* reactor);
    void removeReactor(AcApDocManagerReactor* reactor);

private:
    void makeCurrent(AcApDocument* document);
    void notify(void (AcApDocManagerReactor::*event)(AcApDocument*), AcApDocument* document);

    std::vector<std::unique_ptr<AcApDocument>> documents_;
    std::vector<AcApDocManagerReactor*> reactors_;
    AcApDocument* current_ = nullptr;
    int untitledCount_ = 0;
    bool activationEnabled_ = true;
};

/// Never null.
AcApDocManager* acDocManagerPtr();
AcApDocument* curDoc();
