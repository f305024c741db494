#include "PictureReadAhead.h"

#include "MappedFile.h"
#include "PictureFileReader.h"

#include <exception>
#include <future>
#include <utility>

struct PictureReadAhead::Worker
{
    struct Outcome
    {
        std::shared_ptr<const ImagePicture> picture;
        std::exception_ptr error;
        FileIdentity after; // the file when the read ended; a file changed meanwhile is read again
    };

    FileIdentity before; // the file when the read started
    std::future<Outcome> outcome;
};

PictureReadAhead::PictureReadAhead(const std::string &path)
{
    FileIdentity before = FileIdentity::of(path);
    if (!before.known())
        return; // nothing to read ahead: the load reports the file as it finds it
    worker_ = std::make_unique<Worker>();
    worker_->before = before;
    worker_->outcome = std::async(std::launch::async, [path] {
        Worker::Outcome outcome;
        try {
            outcome.picture = readPictureFile(path);
        } catch (...) {
            outcome.error = std::current_exception();
        }
        outcome.after = FileIdentity::of(path);
        return outcome;
    });
}

// The future's shared state waits for the worker when it goes.
PictureReadAhead::~PictureReadAhead() = default;

std::shared_ptr<const ImagePicture> PictureReadAhead::read(const std::string &path)
{
    if (!worker_)
        return readPictureFile(path);
    const std::unique_ptr<Worker> worker = std::move(worker_);
    const FileIdentity now = FileIdentity::of(path);
    Worker::Outcome outcome = worker->outcome.get();
    if (!now.known() || !(now == worker->before) || !(outcome.after == now)) {
        outcome = {}; // another file, or this one changed: the read ahead's picture goes first
        return readPictureFile(path);
    }
    if (outcome.error)
        std::rethrow_exception(outcome.error);
    return outcome.picture;
}
