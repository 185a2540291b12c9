#pragma once

// Why a request to the server did not do what it asked, beside the text that tells the
// person; the sync decides by the kind, never by the text.
enum class DavFailure {
    None,         // done
    Stopped,      // the person stopped the sync
    Unauthorized, // the server refused the user name or password, or the request (401, 403)
    Network,      // no whole answer: the server not reached, silent, cut off, its certificate
    TooLarge,     // the answer was larger than the program takes
    Protocol,     // an answer no server should give (a status, a body, an href outside)
    Changed,      // the card is not (or no longer) the version asked for, or is gone
    SeveralBooks, // the server has several address books and none was named
    Untrusted,    // the server's certificate is not one the system or the person trusts
};
