#include "AppError.h"

#include <exception>
#include <new>

ErrorReport currentErrorReport(const std::string &work)
{
    try {
        throw;
    } catch (const AppError &error) {
        return {error.kind(), error.what()};
    } catch (const std::bad_alloc &) {
        // The library's name of the failure means nothing to a person.
        return {ErrorKind::Memory, outOfMemoryMessage(work)};
    } catch (const std::exception &error) {
        return {ErrorKind::Internal, error.what()};
    } catch (...) {
        return {ErrorKind::Internal, "Unknown error"};
    }
}
